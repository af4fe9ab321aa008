#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Arbitrary bytes read as UTF-16 code units, little-endian pairs: any unit can appear, lone
// surrogates included. An odd last byte is dropped.
inline QString utf16FromBytes(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    }
    return text;
}
