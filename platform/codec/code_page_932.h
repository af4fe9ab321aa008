#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <map>

namespace harunami {

// Conversion between UTF-16 and Windows code page 932 (Windows-31J), exactly as Windows
// converts: every mapping of its tables, with no best-fit substitutes. Of several byte
// sequences that decode to one character, encoding writes the one Windows writes.
// Seven JIS X 0208 characters that Linux input methods and JIS's own mapping give other code
// points than Windows does (〜 U+301C, − U+2212, ‖ U+2016, — U+2014, ¢ U+00A2, £ U+00A3,
// ¬ U+00AC) are written, as Windows writes them, in that JIS character's bytes, which decode
// to Windows' code points (U+FF5E, U+FF0D, U+2225, U+2015, U+FFE0, U+FFE1, U+FFE2).

// Decodes every byte; a byte or pair that code page 932 does not define decodes to U+FFFD.
// A lead byte (81-9F, E0-FC) followed by a byte of the trail range (40-7E, 80-FC) is taken as
// a pair, even when the pair is undefined: one U+FFFD for both bytes. A lead byte followed by
// any other byte, or ending the input, is one U+FFFD for the lead byte alone, and the next
// byte decodes on its own, so a broken pair never swallows a line break or other ASCII byte.
QString decodeCp932(QByteArrayView bytes);

// The byte forms a file used for characters that have several (396 of them, each form two
// bytes), where the file's form is not the one Windows writes: code unit to lead * 256 + trail.
using Cp932Forms = std::map<char16_t, std::uint16_t>;

// Decodes as decodeCp932(bytes) does, and sets `forms` to the forms the file used. Of two
// forms of one character in the file, the first is taken for the character, so that the file
// written back uses that one for every occurrence.
QString decodeCp932(QByteArrayView bytes, Cp932Forms& forms);
// As above, taking `bytes` over: unless another array shares them, the memory of each stretch of
// kCp932GivenBackBytes is given back once decoded, so that a whole file and its whole text are
// never held together.
QString decodeCp932(QByteArray&& bytes, Cp932Forms& forms);
inline constexpr qsizetype kCp932GivenBackBytes = qsizetype(1) << 20;

// Encodes `text`; a character with no code-page-932 form (a surrogate pair counting as one
// character) is written as "?".
QByteArray encodeCp932(QStringView text);

// Encodes as encodeCp932(text) does, but writes each character of `forms` in the form given
// there. A form that is not one of the character's own is ignored.
QByteArray encodeCp932(QStringView text, const Cp932Forms& forms);

// The length in bytes of encodeCp932(text), without building it: 1 for ASCII, half-width
// katakana and every character that encodes as "?", 2 for a double-byte character.
qsizetype cp932ByteLength(QStringView text);

// The characters of `text` that code page 932 cannot hold.
struct UnmappableCharacters {
    qsizetype count = 0; // surrogate pairs count as one
    QString first;       // the first of them, empty when count is 0
};
UnmappableCharacters findUnmappable(QStringView text);

} // namespace harunami
