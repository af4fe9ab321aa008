#pragma once

#include "count/count_rule.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace harunami {

// The count of a text made of lines joined by CR LF, kept line by line so that replacing a few
// lines costs what those lines cost, not what the whole text costs. The line texts hold no
// break between them; each join counts 2 under the plain rule and 0 under the exclusion rule.
// Both rules add up line by line: a joining CR LF pairs with nothing around it, and the unit
// after it has an LF before it, which is never a CR, just as a line's first unit has nothing.
class LineCounts {
public:
    struct Line {
        std::int32_t length = 0;    // UTF-16 units
        std::int32_t exclusion = 0; // countCharacters under the exclusion rule
    };
    static Line countLine(std::u16string_view text);

    // One empty line: the empty text.
    LineCounts();

    // countCharacters of the whole text, lines joined by CR LF.
    std::int32_t count(CountRule rule) const;

    std::size_t lineCount() const { return lines_.size(); }
    // The units of every line, without the joins.
    std::int64_t lineUnits() const { return units_; }
    // The line that holds `position`, where positions count one place for each join (as a text
    // document's positions count one for each block break) and a line holds the place of its
    // end; the search starts at line `from`, which starts at `fromPosition`. The last line
    // when the position lies beyond the text.
    std::size_t lineHolding(std::int64_t position, std::size_t from,
                            std::int64_t fromPosition) const;

    // Lines [first, first + removed) give way to `replacement`; at least one line remains.
    void replace(std::size_t first, std::size_t removed, std::span<const Line> replacement);

private:
    std::vector<Line> lines_;
    std::int64_t units_ = 0;
    std::int64_t exclusion_ = 0;
};

} // namespace harunami
