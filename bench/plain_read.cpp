#include "bench/plain_read.h"

namespace harunami::bench {

std::uint64_t sumOfUnits(std::u16string_view units) {
    // 32-bit partial sums over chunks that cannot overflow them keep the vector lanes wide.
    constexpr std::size_t kChunk = std::size_t{1} << 16; // 65535 * 2^16 < 2^32
    std::uint64_t total = 0;
    for (std::size_t begin = 0; begin < units.size(); begin += kChunk) {
        const std::size_t end = units.size() - begin > kChunk ? begin + kChunk : units.size();
        std::uint32_t partial = 0;
        for (std::size_t i = begin; i < end; ++i) {
            partial += units[i];
        }
        total += partial;
    }
    return total;
}

} // namespace harunami::bench
