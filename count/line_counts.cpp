/*
 * Keeps the exclusion count current by recounting just the groups an edit touches. A replacement
 * finds those groups, asks the caller's counter for their lines as they now stand, packs the
 * results into new groups and moves the total from old to new. Reading the count only clamps the
 * running 64-bit total.
 */
#include "count/line_counts.h"

#include <algorithm>
#include <limits>

namespace harunami {

LineCounts::Line LineCounts::countLine(std::u16string_view text) {
    return {static_cast<std::int32_t>(
                std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max())),
            countCharacters(text, CountRule::Exclusion)};
}

LineCounts::LineCounts() : groups_{{1, 0}} {}

std::int32_t LineCounts::exclusion() const {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(exclusion_, std::numeric_limits<std::int32_t>::max()));
}

void LineCounts::replace(std::size_t first, std::size_t removed, std::size_t added,
                         const LineCounter& count) {
    // The groups from the one that holds line `first` to the one that holds the last line
    // replaced, [firstGroup, endGroup), which hold the lines [firstLine, endLine).
    std::size_t firstGroup = 0;
    std::size_t firstLine = 0;
    while (firstLine + groups_[firstGroup].lines <= first) {
        firstLine += groups_[firstGroup++].lines;
    }
    std::size_t endGroup = firstGroup;
    std::size_t endLine = firstLine;
    while (endLine < first + removed) {
        endLine += groups_[endGroup++].lines;
    }
    std::vector<Group> regrouped;
    std::int64_t units = 0;
    for (const Line& line : count(firstLine, endLine - removed + added - firstLine)) {
        // A line of 5000 units still gets a group, but alone, since whatever follows it exceeds
        // the limit.
        if (regrouped.empty() || units + line.length > kGroupUnits) {
            regrouped.emplace_back();
            units = 0;
        }
        ++regrouped.back().lines;
        regrouped.back().exclusion += line.exclusion;
        units += line.length;
    }
    const auto begin = groups_.begin() + static_cast<std::ptrdiff_t>(firstGroup);
    const auto end = groups_.begin() + static_cast<std::ptrdiff_t>(endGroup);
    // The old counts must leave the total before the copy below overwrites them.
    for (auto group = begin; group != end; ++group) {
        exclusion_ -= group->exclusion;
    }
    for (const Group& group : regrouped) {
        exclusion_ += group.exclusion;
    }
    lineCount_ = lineCount_ - removed + added;
    // Overwrite what the two have in common, so that typing inside a line moves nothing.
    const std::size_t common = std::min(endGroup - firstGroup, regrouped.size());
    std::copy_n(regrouped.begin(), common, begin);
    if (endGroup - firstGroup > common) {
        groups_.erase(begin + static_cast<std::ptrdiff_t>(common), end);
    } else {
        groups_.insert(begin + static_cast<std::ptrdiff_t>(common),
                       regrouped.begin() + static_cast<std::ptrdiff_t>(common), regrouped.end());
    }
}

} // namespace harunami
