#include "count/line_counts.h"

#include <algorithm>
#include <limits>

namespace harunami {

std::int32_t LineCounts::countLine(std::u16string_view text) {
    return countCharacters(text, CountRule::Exclusion);
}

LineCounts::LineCounts() : lines_(1) {}

std::int32_t LineCounts::exclusion() const {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(exclusion_, std::numeric_limits<std::int32_t>::max()));
}

void LineCounts::replace(std::size_t first, std::size_t removed,
                         std::span<const std::int32_t> replacement) {
    const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = begin + static_cast<std::ptrdiff_t>(removed);
    for (auto line = begin; line != end; ++line) {
        exclusion_ -= *line;
    }
    for (const std::int32_t line : replacement) {
        exclusion_ += line;
    }
    // Overwrite what the two have in common, so that typing inside a line moves nothing.
    const std::size_t common = std::min(removed, replacement.size());
    std::copy_n(replacement.begin(), common, begin);
    if (removed > common) {
        lines_.erase(begin + static_cast<std::ptrdiff_t>(common), end);
    } else {
        lines_.insert(begin + static_cast<std::ptrdiff_t>(common),
                      replacement.begin() + static_cast<std::ptrdiff_t>(common), replacement.end());
    }
}

} // namespace harunami
