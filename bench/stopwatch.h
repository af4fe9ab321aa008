#pragma once

#include <chrono>
#include <ctime>
#include <vector>

namespace harunami::bench {

// Seconds taken by one call of `work`.
template <typename Work> double secondsFor(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds that the whole process, every thread of it, spent in one call of `work`.
template <typename Work> double cpuSecondsFor(Work&& work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

double median(std::vector<double> samples);

} // namespace harunami::bench
