/*
 * Finds the median by partial ordering of its own copy of the samples; for an even count it takes
 * the upper middle one, so 1, 2, 3, 4 give 3.
 */
#include "bench/stopwatch.h"

#include <algorithm>

namespace harunami::bench {

double median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0;
    }
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

} // namespace harunami::bench
