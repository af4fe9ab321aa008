#pragma once

#include <cstdint>
#include <span>

namespace harunami::cp932 {

// Every mapping of Windows code page 932, as sorted 32-bit words with the key in the high half
// and the value in the low half. Generated: see generate_cp932_tables.py beside this file.

// Byte sequence (one byte, or lead byte * 256 + trail byte) to the UTF-16 code unit it decodes
// to. Several sequences may decode to one code unit.
std::span<const std::uint32_t> decodePairs();

// UTF-16 code unit to the one byte sequence that Windows writes for it.
std::span<const std::uint32_t> encodePairs();

} // namespace harunami::cp932
