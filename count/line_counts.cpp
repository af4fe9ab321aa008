#include "count/line_counts.h"

#include <algorithm>
#include <limits>

namespace harunami {
namespace {

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

LineCounts::Line LineCounts::countLine(std::u16string_view text) {
    return {countCharacters(text, CountRule::Plain), countCharacters(text, CountRule::Exclusion)};
}

LineCounts::LineCounts() : lines_(1) {}

std::int32_t LineCounts::count(CountRule rule) const {
    if (rule == CountRule::Plain) {
        const auto joins = static_cast<std::int64_t>(lines_.size()) - 1;
        return clampToInt32(units_ + 2 * joins);
    }
    return clampToInt32(exclusion_);
}

std::size_t LineCounts::lineHolding(std::int64_t position, std::size_t from,
                                    std::int64_t fromPosition) const {
    std::size_t line = from;
    std::int64_t end = fromPosition + lines_[line].length;
    while (end < position && line + 1 < lines_.size()) {
        ++line;
        end += 1 + lines_[line].length;
    }
    return line;
}

void LineCounts::replace(std::size_t first, std::size_t removed,
                         std::span<const Line> replacement) {
    const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = begin + static_cast<std::ptrdiff_t>(removed);
    for (auto line = begin; line != end; ++line) {
        units_ -= line->length;
        exclusion_ -= line->exclusion;
    }
    for (const Line& line : replacement) {
        units_ += line.length;
        exclusion_ += line.exclusion;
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
