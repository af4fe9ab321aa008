/*
 * Times cp932ByteLength against a full encodeCp932 of the same prose and prints one row for each
 * size in the plan. Every round times both calls, and the medians of the rounds make the row.
 */
#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "platform/codec/code_page_932.h"

#include <cstdio>
#include <vector>

namespace harunami::bench {
namespace {

volatile qsizetype byteSink; // keeps the results, so no call is optimised away

} // namespace

void benchByteLength(const BenchPlan& plan) {
    std::printf("\n6. Byte size of the detail window: cp932ByteLength against encodeCp932 of the "
                "same text,\n   median of 11 runs\n\n");
    std::printf("   %-8s %14s %14s %14s\n", "units", "byte length", "encode", "length rate");
    for (const qsizetype units : plan.sizes) {
        const QString text = japaneseProse(units, Paragraphs::LineBreaks);
        std::vector<double> length;
        std::vector<double> encode;
        // Taking turns within a round lets a change in the machine's speed touch both columns
        // alike.
        for (int round = 0; round < 11; ++round) {
            length.push_back(secondsFor([&] { byteSink = cp932ByteLength(text); }));
            encode.push_back(secondsFor([&] { byteSink = encodeCp932(text).size(); }));
        }
        const double lengthSeconds = median(length);
        // The rate counts the input at two bytes per UTF-16 unit: 10^6 units in 1 ms give 2.00
        // GB/s.
        std::printf("   %-8s %14s %14s %9.2f GB/s\n", unitsLabel(units).constData(),
                    duration(lengthSeconds).constData(), duration(median(encode)).constData(),
                    2.0 * static_cast<double>(units) / lengthSeconds / 1e9);
    }
}

} // namespace harunami::bench
