#pragma once

#include <cstdint>

namespace harunami::bench {

// The process's resident memory as the kernel reports it, in KiB.
struct ProcessMemory {
    std::int64_t peakKiB = 0;    // VmHWM: the most ever resident
    std::int64_t currentKiB = 0; // VmRSS
};

ProcessMemory processMemory();

} // namespace harunami::bench
