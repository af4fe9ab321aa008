#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/process_memory.h"
#include "bench/typing_session.h"

#include <malloc.h>

#include <cstdio>

namespace harunami::bench {

MemoryFigures measureMemory(qsizetype units) {
    MemoryFigures figures;
    figures.units = units;
    TypingSession session;
    session.setAutoCount(true);
    figures.baselineKiB = processMemory().currentKiB;
    {
        // The prose stands for the decoded file, alive while the text is set and counted.
        const QString prose = japaneseProse(units, Paragraphs::LineBreaks);
        session.setText(prose);
    }
    for (int i = 0; i < 5; ++i) {
        session.placeCursor(static_cast<int>(units / 2));
        session.type(QStringLiteral("あ"));
        session.backspace();
    }
    malloc_trim(0); // what the allocator keeps for reuse is not held by the window
    const ProcessMemory after = processMemory();
    figures.peakKiB = after.peakKiB;
    figures.heldKiB = after.currentKiB;
    return figures;
}

void printMemory(const MemoryFigures& figures) {
    const double textKiB = 2.0 * static_cast<double>(figures.units) / 1024;
    const auto copies = [&](std::int64_t kib) {
        return static_cast<double>(kib - figures.baselineKiB) / textKiB;
    };
    std::printf("\n4. Resident memory holding a text of %s units (%.1f MiB of UTF-16), the window\n"
                "   shown, auto-count on, the text set, counted and typed into five times\n\n",
                unitsLabel(figures.units).constData(), textKiB / 1024);
    std::printf("   before the text (window shown, empty) %8.1f MiB\n",
                static_cast<double>(figures.baselineKiB) / 1024);
    std::printf("   peak (VmHWM)                          %8.1f MiB   +%.2f copies of the text\n",
                static_cast<double>(figures.peakKiB) / 1024, copies(figures.peakKiB));
    std::printf("   held afterwards (VmRSS)               %8.1f MiB   +%.2f copies of the text\n",
                static_cast<double>(figures.heldKiB) / 1024, copies(figures.heldKiB));
}

} // namespace harunami::bench
