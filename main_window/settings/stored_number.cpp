#include "main_window/settings/stored_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harunami {

std::optional<qint16> parseStoredNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    int magnitude = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // Stops at once on a long run of digits: 32768 is the largest magnitude of the range.
        if (magnitude > 32768) {
            return std::nullopt;
        }
    }
    const int value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return static_cast<qint16>(value);
}

QString storedSizeText(double twips) {
    double rounded = std::floor(twips);
    const double fraction = twips - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1;
    }
    constexpr double lowest = std::numeric_limits<qint16>::min();
    constexpr double highest = std::numeric_limits<qint16>::max();
    return QString::number(static_cast<int>(std::clamp(rounded, lowest, highest)));
}

} // namespace harunami
