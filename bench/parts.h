#pragma once

#include <QByteArray>
#include <QList>

namespace harunami::bench {

// What one run measures; the smoke run proves on small texts that every part works.
struct BenchPlan {
    QList<qsizetype> sizes;      // UTF-16 units of prose for the count and keystroke parts
    QList<qsizetype> paragraphs; // units of the texts made of one paragraph
    qsizetype memoryUnits = 0;   // units of the text held for the memory figure
    qsizetype openBytes = 0;     // size of the code-page-932 file opened
    int keystrokes = 0;          // per size and per auto-count state
};

BenchPlan fullPlan();
BenchPlan smokePlan();

// Each part measures and prints its own table.
void benchCountRule(const BenchPlan& plan);
void benchByteLength(const BenchPlan& plan);
void benchKeystrokes(const BenchPlan& plan);
void benchOpen(const BenchPlan& plan);
void benchParagraphKeystrokes(const BenchPlan& plan);

// The resident memory while the main window holds a text of `units`; measured before any
// other part has grown the process, printed in its place in the report.
struct MemoryFigures {
    qsizetype units = 0;
    std::int64_t baselineKiB = 0; // resident with the window shown and empty
    std::int64_t peakKiB = 0;     // the most ever resident while setting, counting, typing
    std::int64_t heldKiB = 0;     // resident afterwards, the window holding the text
};
MemoryFigures measureMemory(qsizetype units);
void printMemory(const MemoryFigures& figures);

// "12.3 ms", "456 µs": a duration in a unit that keeps three figures.
QByteArray duration(double seconds);
// "10^6" for a power of ten, the plain number otherwise.
QByteArray unitsLabel(qsizetype units);

} // namespace harunami::bench
