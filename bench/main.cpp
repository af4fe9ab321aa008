// The speed and memory figures of counting while typing, measured side by side in one run.
// Usage: harunami_bench [--smoke]   (--smoke: small texts only, to prove that it works)
//        harunami_bench --view-actions [--smoke]   (only the view's actions of part 5)
//        Exits 1 when a part found a fault in what it measured.
//        harunami_bench --memory SCENARIO UNITS FILE   (one probe, run by the memory part)

#include "bench/parts.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    using namespace harunami::bench;
    QApplication application(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--memory") == 0) {
        return probeMemory(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toLongLong(),
                           QString::fromLocal8Bit(argv[4]))
                   ? 0
                   : 1;
    }
    const bool onlyViewActions = argc > 1 && std::strcmp(argv[1], "--view-actions") == 0;
    const bool smoke = argc > 1 && std::strcmp(argv[argc - 1], "--smoke") == 0;
    const BenchPlan plan = smoke ? smokePlan() : fullPlan();
    if (onlyViewActions) {
        return benchViewActions(plan) ? 0 : 1;
    }

    std::printf("harunami_bench%s: %d cores, Qt %s, platform %s\n", smoke ? " --smoke" : "",
                QThread::idealThreadCount(), qVersion(),
                qPrintable(QGuiApplication::platformName()));
    benchCountRule(plan);
    benchKeystrokes(plan);
    const bool opened = benchOpen(plan);
    const bool held = benchMemory(plan);
    benchParagraphKeystrokes(plan);
    const bool edited = benchLongParagraphEdits(plan);
    const bool framed = benchViewActions(plan);
    benchScreenReader(plan);
    benchByteLength(plan);
    const bool kept = benchRecoveryCopy(plan);
    std::printf("\n");
    if (!opened || !held || !edited || !framed || !kept) {
        std::printf("harunami_bench: a part failed (see above)\n");
        return 1;
    }
    return 0;
}
