/*
 * Reads settings text as signed 16-bit numbers and writes sizes back as text. A text that
 * parseStoredNumber rejects and a number outside the key's range both end in the key's default.
 */
#include "main_window/settings/stored_number.h"

#include <algorithm>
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
    // Only "32768" without a sign is caught here; the loop lets that magnitude through because
    // "-32768" is valid.
    if (value > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return static_cast<qint16>(value);
}

qint16 usableValue(const SettingsKey& key, QStringView text) {
    const std::optional<qint16> value = parseStoredNumber(text);
    return value && *value >= key.lowest && *value <= key.highest ? *value : key.defaultValue;
}

// Clamping keeps the text readable by parseStoredNumber: 40000 twips is written as "32767".
QString storedSizeText(int twips) {
    return QString::number(std::clamp<int>(twips, std::numeric_limits<qint16>::min(),
                                           std::numeric_limits<qint16>::max()));
}

} // namespace harunami
