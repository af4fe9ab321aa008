#pragma once

#include <cstdint>
#include <string_view>

namespace harunami::bench {

// The sum of every code unit: the cheapest loop that reads the whole buffer, the yardstick
// for the count rule.
std::uint64_t sumOfUnits(std::u16string_view units);

} // namespace harunami::bench
