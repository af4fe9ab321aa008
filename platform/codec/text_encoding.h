#pragma once

#include "platform/codec/code_page_932.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace harunami {

// The encodings a text file is read in and written back in.
enum class Encoding { Cp932, Utf8, Utf16Le, Utf16Be };

// A file's encoding, whether it starts with a byte-order mark (never for code page 932), and
// for code page 932 the file's own forms of the characters that have several.
struct FileEncoding {
    Encoding encoding = Encoding::Cp932;
    bool bom = false;
    Cp932Forms cp932Forms = {}; // given, so that {encoding, bom} needs no third value
    friend bool operator==(const FileEncoding&, const FileEncoding&) = default;
};

struct DecodedText {
    QString text; // without the byte-order mark
    FileEncoding encoding;
};

// Decides the encoding of a whole file and decodes it, in this order: a UTF-8 byte-order mark;
// a UTF-16 one (FF FE little-endian, FE FF big-endian); bytes that are all valid UTF-8 and hold
// at least one multi-byte sequence; everything else is code page 932. A file that starts as
// UTF-8 or UTF-16 but does not decode to its end (a bad sequence, a lone surrogate, an odd
// byte) is code page 932 as a whole, its byte-order mark included; its encoding then holds the
// forms the file used (see decodeCp932), so that it is written back in them.
DecodedText decodeText(QByteArrayView bytes);
// As above, taking `bytes` over: a file decoded as code page 932 gives its bytes' memory back
// as they are decoded (see decodeCp932), the others once decoded.
DecodedText decodeText(QByteArray&& bytes);

// The bytes of `text` in `encoding`, after the byte-order mark when it has one; for code page
// 932 in the file's own forms. A character the encoding cannot hold is written as "?": see
// findUnencodable.
QByteArray encodeText(QStringView text, const FileEncoding& encoding);

// The characters of `text` that `encoding` cannot hold: those code page 932 lacks, or for
// UTF-8 and UTF-16 a lone surrogate.
UnmappableCharacters findUnencodable(QStringView text, Encoding encoding);

} // namespace harunami
