/*
 * Fills BenchPlan for the full and the smoke run by position, so the values must stay in the order
 * its members are declared.
 */
#include "bench/parts.h"

namespace harunami::bench {

BenchPlan fullPlan() {
    return {{10'000, 100'000, 1'000'000, 10'000'000},
            {100'000, 1'000'000},
            10'000'000,
            20'000'000,
            101,
            800'000,
            3.0,
            BenchPlan::MemoryBounds{2.0, 1.6},
            1.0};
}

BenchPlan smokePlan() {
    return {{10'000}, {2'000}, 100'000, 100'000, 5, 1'000, 0.3, std::nullopt, std::nullopt};
}

} // namespace harunami::bench
