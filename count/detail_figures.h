#pragma once

#include <cstdint>
#include <string_view>

namespace harunami {

// What the detail window shows of a count: whole manuscript sheets and the characters left.
struct SheetFigures {
    std::int32_t sheets = 0;
    std::int32_t remainder = 0;
};

// The count held in `countText`, decimal digits only. Text that is empty, holds anything but
// digits, or exceeds 32 bits (none of which a count writes) reads as 0.
std::int32_t countFromText(std::u16string_view countText);

// Sheets of `sheetSize` characters that `count` fills, truncated, and the remainder of the
// same division. A sheet size of 0 or below (only a hand-edited setting gives one) holds no
// sheet at all: 0 sheets, and the whole count is left over.
SheetFigures sheetFigures(std::int32_t count, std::int32_t sheetSize);

} // namespace harunami
