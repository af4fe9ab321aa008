#pragma once

#include <chrono>
#include <vector>

namespace harunami::bench {

// Seconds taken by one call of `work`.
template <typename Work> double secondsFor(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> samples);

} // namespace harunami::bench
