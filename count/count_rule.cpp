#include "count/count_rule.h"

#include <cstddef>
#include <limits>

namespace harunami {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kFullWidthSpace = u'\u3000';
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';

std::int32_t clampToInt32(std::size_t value) {
    constexpr auto max = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value < max ? value : max);
}

// Code units that the exclusion rule drops: every space of either width, and both units of
// each CR LF pair. One branch-free pass; a 16-bit accumulator over bounded chunks keeps the
// sums in the lanes of the 16-bit comparisons, so the vectorised loop never widens.
std::uint16_t excludedInChunk(const char16_t* units, std::size_t begin, std::size_t end) {
    std::uint16_t excluded = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char16_t unit = units[i];
        const char16_t previous = units[i - 1];
        excluded += static_cast<std::uint16_t>(
            static_cast<std::uint16_t>(unit == kSpace) +
            static_cast<std::uint16_t>(unit == kFullWidthSpace) +
            2 * static_cast<std::uint16_t>((unit == kLineFeed) & (previous == kCarriageReturn)));
    }
    return excluded;
}

std::size_t excludedUnits(const char16_t* units, std::size_t length) {
    if (length == 0) {
        return 0;
    }
    // The first unit has no predecessor, so it can only be a space.
    std::size_t excluded = static_cast<std::size_t>(units[0] == kSpace) +
                           static_cast<std::size_t>(units[0] == kFullWidthSpace);
    // A unit drops at most 2 (an LF after a CR; the three cases exclude each other).
    constexpr std::size_t kChunk = std::size_t{1} << 14; // 2 * 2^14 fits 16 bits
    for (std::size_t begin = 1; begin < length; begin += kChunk) {
        const std::size_t end = length - begin > kChunk ? begin + kChunk : length;
        excluded += excludedInChunk(units, begin, end);
    }
    return excluded;
}

} // namespace

std::int32_t countCharacters(std::u16string_view text, CountRule rule) {
    if (rule == CountRule::Plain) {
        return clampToInt32(text.size());
    }
    return clampToInt32(text.size() - excludedUnits(text.data(), text.size()));
}

} // namespace harunami
