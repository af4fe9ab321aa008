/*
 * Times the keeping of a recovery copy for each text size of the plan, in one window used
 * throughout. Each of five rounds types a character, starts the keeper, turns the event loop until
 * the reading is over and then waits for the copy to appear on disk. A round has its own folder,
 * store and keeper, so a copy from an earlier round cannot end the wait. One copy missing after
 * its minute makes the result false, but the remaining rounds and sizes are still measured.
 */
#include "bench/japanese_prose.h"
#include "bench/parts.h"
#include "bench/stopwatch.h"
#include "bench/typing_session.h"
#include "main_window/recovery/recovery_keeper.h"
#include "platform/services/file_recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace harunami::bench {
namespace {

// The copy of the first instance in `folder` once it has been written whole.
bool copyWritten(const QString& folder) {
    return !QDir(folder).entryList({QStringLiteral("*.copy")}, QDir::Files).isEmpty();
}

} // namespace

bool benchRecoveryCopy(const BenchPlan& plan) {
    std::printf("\n7. The recovery copy kept after a pause in typing, against a keystroke\n"
                "   \"hand-over\": the longest turn of the window's event loop while the text is\n"
                "   read in slices and handed to the writer thread, the longest a key could\n"
                "   wait; \"keystroke\": one key typed until painted; \"written\": until the copy\n"
                "   is on disk, synced, on the writer thread while the window goes on.\n"
                "   Medians of 5.\n\n");
    std::printf("   %-8s %12s %12s %7s %12s\n", "units", "hand-over", "keystroke", "ratio",
                "written");
    bool ok = true;
    TypingSession session;
    for (const qsizetype units : plan.sizes) {
        session.setText(japaneseProse(units, Paragraphs::LineBreaks));
        // Off, so that the keystroke used as the yardstick does not include a count.
        session.setAutoCount(false);
        std::vector<double> handOver;
        std::vector<double> keystroke;
        std::vector<double> written;
        for (int i = 0; i < 5; ++i) {
            // Declared before the store and the keeper, so it is destroyed after them and the
            // directory outlives both.
            const QTemporaryDir folder;
            FileRecoveryStore store(folder.path());
            RecoveryKeeper keeper(session.form(), store);
            session.placeCursor(int(units / 2));
            keystroke.push_back(session.type(QStringLiteral("あ")).frameSeconds);
            // The longest the window is kept from a key: the slowest turn of its event loop
            // while the copy is read and handed over.
            const auto start = std::chrono::steady_clock::now();
            // The call itself is the first turn, and the loop below keeps the maximum, not the
            // sum: a call of 2 ms followed by turns of 3 ms and 1 ms gives 3 ms.
            double slowestTurn = secondsFor([&] { keeper.keepChanges(); });
            while (keeper.reading()) {
                slowestTurn =
                    std::max(slowestTurn, secondsFor([] { QCoreApplication::processEvents(); }));
            }
            handOver.push_back(slowestTurn);
            // Keeps the event loop running while it polls, for at most 60 seconds. The time
            // recorded next counts from before keepChanges, so it includes the hand-over.
            const bool done = QTest::qWaitFor([&] { return copyWritten(folder.path()); }, 60'000);
            written.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ok = ok && done;
            store.removeNow();
            // Takes the typed character back, so that each round starts from a text of the same
            // length.
            session.backspace();
        }
        const double handOverMedian = median(handOver);
        const double keystrokeMedian = median(keystroke);
        std::printf("   %-8s %12s %12s %7.2f %12s\n", unitsLabel(units).constData(),
                    duration(handOverMedian).constData(), duration(keystrokeMedian).constData(),
                    handOverMedian / keystrokeMedian, duration(median(written)).constData());
        std::fflush(stdout);
    }
    if (!ok) {
        std::printf("   a copy was never written\n");
    }
    return ok;
}

} // namespace harunami::bench
