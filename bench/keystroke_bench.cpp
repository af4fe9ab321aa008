/*
 * Measures what auto-count adds to a keystroke, in two benchmarks that differ in the shape of the
 * text, the cursor's place and the number of keystrokes. Both go through typeAcrossSizes, which
 * loads prose of each size into one shared TypingSession, has typeAt collect the times with
 * auto-count on and off, and prints their medians as a row.
 */
#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "bench/typing_session.h"

#include <cstdio>
#include <vector>

namespace harunami::bench {
namespace {

const QString kTyped = QStringLiteral("あ");

// The samples of one auto-count state at one text size; both lists grow by one with each
// keystroke.
struct TypingTimes {
    std::vector<double> handling;
    std::vector<double> frame;
};

// One character typed at `offset` and taken back, `keystrokes` times with auto-count on and
// as often with it off, the two taking turns.
void typeAt(TypingSession& session, int offset, int keystrokes, TypingTimes& on, TypingTimes& off) {
    for (int i = 0; i < keystrokes; ++i) {
        // Switching the state at every step, not halfway through, spreads any drift in speed over
        // both sets of samples.
        for (const bool autoCount : {true, false}) {
            session.setAutoCount(autoCount);
            // The cursor is placed anew each time, so both states edit the same spot.
            session.placeCursor(offset);
            const Keystroke keystroke = session.type(kTyped);
            TypingTimes& times = autoCount ? on : off;
            times.handling.push_back(keystroke.handlingSeconds);
            times.frame.push_back(keystroke.frameSeconds);
            // Taking the character back keeps the text at its stated size for the next sample. The
            // times of this key are not recorded.
            session.backspace();
        }
    }
}

void printHeader() {
    std::printf("   %-8s %12s %12s %7s   %12s %12s %7s\n", "units", "key on", "key off", "ratio",
                "frame on", "frame off", "ratio");
}

// Each ratio is on divided by off: 3 ms against 2 ms prints 1.50, and 1.00 means that auto-count
// costs nothing measurable.
void printRow(qsizetype units, const TypingTimes& on, const TypingTimes& off) {
    const double handlingOn = median(on.handling);
    const double handlingOff = median(off.handling);
    const double frameOn = median(on.frame);
    const double frameOff = median(off.frame);
    std::printf("   %-8s %12s %12s %7.2f   %12s %12s %7.2f\n", unitsLabel(units).constData(),
                duration(handlingOn).constData(), duration(handlingOff).constData(),
                handlingOn / handlingOff, duration(frameOn).constData(),
                duration(frameOff).constData(), frameOn / frameOff);
    // Shows each row as soon as it is measured, even when the output goes to a pipe or file.
    std::fflush(stdout);
}

void explainColumns(int keystrokes) {
    std::printf("   \"key\": the key press and release handled (text changed, notifications run);\n"
                "   \"frame\": until the window has also laid out and painted the result.\n"
                "   Medians of %d keystrokes per state, counting by the exclusion rule.\n\n",
                keystrokes);
}

// One row per size: `keystrokes` keys typed at `offsetOf(size)`, auto-count on and off.
void typeAcrossSizes(const QList<qsizetype>& sizes, Paragraphs shape, int keystrokes,
                     int (*offsetOf)(qsizetype)) {
    explainColumns(keystrokes);
    printHeader();
    TypingSession session;
    for (const qsizetype units : sizes) {
        // A fresh text per size replaces the last one. It has exactly `units` code units, so an
        // offset equal to `units` is the very end.
        session.setText(japaneseProse(units, shape));
        TypingTimes on;
        TypingTimes off;
        typeAt(session, offsetOf(units), keystrokes, on, off);
        printRow(units, on, off);
    }
}

} // namespace

void benchKeystrokes(const BenchPlan& plan) {
    std::printf("\n2. Keystroke in the middle of the text, auto-count on against off\n");
    // For 10^6 units the cursor stands at 500000.
    typeAcrossSizes(plan.sizes, Paragraphs::LineBreaks, plan.keystrokes,
                    [](qsizetype units) { return static_cast<int>(units / 2); });
}

void benchParagraphKeystrokes(const BenchPlan& plan) {
    std::printf("\n5. Keystroke at the end of one paragraph without line breaks, auto-count on "
                "against off\n");
    // The number of keystrokes is fixed at 5 here; plan.keystrokes does not apply to this
    // benchmark.
    typeAcrossSizes(plan.paragraphs, Paragraphs::OneParagraph, 5,
                    [](qsizetype units) { return static_cast<int>(units); });
}

} // namespace harunami::bench
