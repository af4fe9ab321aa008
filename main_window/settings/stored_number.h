#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace harunami {

// The value of a stored text that is the decimal text of a signed 16-bit integer: an optional
// "-" and ASCII digits, nothing else (no blanks, no "+", no hex). Anything else is nullopt.
std::optional<qint16> parseStoredNumber(QStringView text);

// The stored text of a size in twips: rounded to the nearest integer, halves to the even
// neighbour, and held to the signed 16-bit range.
QString storedSizeText(double twips);

} // namespace harunami
