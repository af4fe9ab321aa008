#pragma once

#include "count/count_rule.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace harunami {

// The exclusion-rule count of a text made of lines joined by CR LF, kept for groups of lines so
// that replacing a few lines costs what their groups cost, not what the whole text costs. The
// line texts hold no break between them; each join counts 0. The rule adds up line by line: a
// joining CR LF pairs with nothing around it, and the unit after it has an LF before it, which
// is never a CR, just as a line's first unit has nothing. (The plain rule needs nothing kept:
// it counts every unit and 2 for each join.)
class LineCounts {
public:
    struct Line {
        std::int32_t length = 0;    // UTF-16 units
        std::int32_t exclusion = 0; // countCharacters under the exclusion rule
    };
    static Line countLine(std::u16string_view text);
    // Counts `count` lines of the text as it is, from line `first` on.
    using LineCounter = std::function<std::vector<Line>(std::size_t first, std::size_t count)>;

    // One empty line: the empty text.
    LineCounts();

    // countCharacters of the whole text, lines joined by CR LF, under the exclusion rule.
    std::int32_t exclusion() const;

    std::size_t lineCount() const { return lineCount_; }

    // Lines [first, first + removed) of the text as it was, at least one and none past its end,
    // gave way to `added` lines, at least one line remaining; `count` counts the lines of the
    // text as it is now.
    void replace(std::size_t first, std::size_t removed, std::size_t added,
                 const LineCounter& count);

private:
    struct Group {
        std::uint32_t lines = 0;
        std::int32_t exclusion = 0; // the count of its lines
    };
    // A group takes lines while they hold no more units than this, one line at least: a novel
    // of 10^5 lines keeps some 4,000 groups, and an edit recounts its own lines' groups only.
    static constexpr std::int64_t kGroupUnits = 4096;

    // Invariant: the groups hold every line in order, each at least one; `lineCount_` is the sum
    // of their lines, `exclusion_` of their counts.
    std::vector<Group> groups_;
    std::size_t lineCount_ = 1;
    std::int64_t exclusion_ = 0;
};

} // namespace harunami
