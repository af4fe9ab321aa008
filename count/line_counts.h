#pragma once

#include "count/count_rule.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace harunami {

// The exclusion-rule count of a text made of lines joined by CR LF, kept line by line so that
// replacing a few lines costs what those lines cost, not what the whole text costs. The line
// texts hold no break between them; each join counts 0. The rule adds up line by line: a
// joining CR LF pairs with nothing around it, and the unit after it has an LF before it, which
// is never a CR, just as a line's first unit has nothing. (The plain rule needs nothing kept:
// it counts every unit and 2 for each join.) Four bytes a line: a novel has 10^5 of them.
class LineCounts {
public:
    // countCharacters of one line under the exclusion rule.
    static std::int32_t countLine(std::u16string_view text);

    // One empty line: the empty text.
    LineCounts();

    // countCharacters of the whole text, lines joined by CR LF, under the exclusion rule.
    std::int32_t exclusion() const;

    std::size_t lineCount() const { return lines_.size(); }

    // Lines [first, first + removed) give way to `replacement`; at least one line remains.
    void replace(std::size_t first, std::size_t removed, std::span<const std::int32_t> replacement);

private:
    std::vector<std::int32_t> lines_; // each line's count
    std::int64_t exclusion_ = 0;      // their sum
};

} // namespace harunami
