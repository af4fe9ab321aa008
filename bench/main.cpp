// The speed and memory figures of counting while typing, measured side by side in one run.
// Usage: harunami_bench [--smoke]   (--smoke: small texts only, to prove that it works)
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
        probeMemory(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toLongLong(),
                    QString::fromLocal8Bit(argv[4]));
        return 0;
    }
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const BenchPlan plan = smoke ? smokePlan() : fullPlan();

    std::printf("harunami_bench%s: %d cores, Qt %s, platform %s\n", smoke ? " --smoke" : "",
                QThread::idealThreadCount(), qVersion(),
                qPrintable(QGuiApplication::platformName()));
    benchCountRule(plan);
    benchKeystrokes(plan);
    benchOpen(plan);
    benchMemory(plan);
    benchParagraphKeystrokes(plan);
    benchLongParagraphEdits(plan);
    benchByteLength(plan);
    std::printf("\n");
    return 0;
}
