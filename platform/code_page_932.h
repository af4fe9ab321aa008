#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace harunami {

// Conversion between UTF-16 and Windows code page 932 (Windows-31J), exactly as Windows
// converts.

// Decodes every byte; a byte or pair that code page 932 does not define decodes to U+FFFD.
QString decodeCp932(QByteArrayView bytes);

// Encodes `text`; a character with no code-page-932 form (a surrogate pair counting as one
// character) is written as "?".
QByteArray encodeCp932(QStringView text);

// The length in bytes of encodeCp932(text), without building it.
qsizetype cp932ByteLength(QStringView text);

// The characters of `text` that code page 932 cannot hold.
struct UnmappableCharacters {
    qsizetype count = 0; // surrogate pairs count as one
    QString first;       // the first of them, empty when count is 0
};
UnmappableCharacters findUnmappable(QStringView text);

} // namespace harunami
