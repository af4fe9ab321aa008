#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/plain_read.h"
#include "bench/stopwatch.h"
#include "count/count_rule.h"
#include "platform/codec/utf16_view.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace harunami::bench {
namespace {

volatile std::uint64_t sink; // keeps the results, so no call is optimised away

// Seconds per call of `work`, over a batch of calls that takes about a millisecond.
template <typename Work> double secondsPerCall(Work&& work, int batch) {
    return secondsFor([&] {
               for (int i = 0; i < batch; ++i) {
                   work();
               }
           }) /
           batch;
}

} // namespace

void benchCountRule(const BenchPlan& plan) {
    std::printf("\n1. Count rule: countCharacters (exclusion rule) against a plain read of the "
                "same buffer\n   (the sum of its 16-bit units), median of 31 batches\n\n");
    std::printf("   %-8s %14s %14s %8s %14s\n", "units", "count rule", "plain read", "ratio",
                "count rate");
    for (const qsizetype units : plan.sizes) {
        const QString text = japaneseProse(units, Paragraphs::LineBreaks);
        const std::u16string_view view = utf16View(text);
        const int batch = static_cast<int>(std::max<qsizetype>(1, 1'000'000 / units));
        std::vector<double> count;
        std::vector<double> read;
        // The two loops alternate, so that both see the same caches and clock speed.
        for (int round = 0; round < 31; ++round) {
            count.push_back(
                secondsPerCall([&] { sink = countCharacters(view, CountRule::Exclusion); }, batch));
            read.push_back(secondsPerCall([&] { sink = sumOfUnits(view); }, batch));
        }
        const double countSeconds = median(count);
        const double readSeconds = median(read);
        std::printf("   %-8s %14s %14s %8.2f %9.2f GB/s\n", unitsLabel(units).constData(),
                    duration(countSeconds).constData(), duration(readSeconds).constData(),
                    countSeconds / readSeconds,
                    2.0 * static_cast<double>(units) / countSeconds / 1e9);
    }
}

} // namespace harunami::bench
