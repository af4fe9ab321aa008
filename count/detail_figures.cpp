/*
 * Reads a count back from its digits and splits a count into whole sheets and a remainder.
 */
#include "count/detail_figures.h"

#include <limits>

namespace harunami {

std::int32_t countFromText(std::u16string_view countText) {
    if (countText.empty()) {
        return 0;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const char16_t unit : countText) {
        if (unit < u'0' || unit > u'9') {
            return 0;
        }
        value = value * 10 + (unit - u'0');
        // Checking after each digit keeps the next multiplication far inside 64 bits; 2147483647
        // passes and 2147483648 reads as 0.
        if (value > kMax) {
            return 0;
        }
    }
    return static_cast<std::int32_t>(value);
}

SheetFigures sheetFigures(std::int32_t count, std::int32_t sheetSize) {
    if (sheetSize <= 0) {
        return {0, count};
    }
    // C++ division truncates toward zero, and the remainder takes the count's sign.
    return {count / sheetSize, count % sheetSize};
}

} // namespace harunami
