// The speed and memory figures of counting while typing, measured side by side in one run.
// Usage: harunami_bench [--smoke]   (--smoke: small texts only, to prove that it works)

#include "bench/parts.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    using namespace harunami::bench;
    QApplication application(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const BenchPlan plan = smoke ? smokePlan() : fullPlan();

    std::printf("harunami_bench%s: %d cores, Qt %s, platform %s\n", smoke ? " --smoke" : "",
                QThread::idealThreadCount(), qVersion(),
                qPrintable(QGuiApplication::platformName()));
    // First, while nothing else has grown the process.
    const MemoryFigures memory = measureMemory(plan.memoryUnits);

    benchCountRule(plan);
    benchKeystrokes(plan);
    benchOpen(plan);
    printMemory(memory);
    benchParagraphKeystrokes(plan);
    benchByteLength(plan);
    std::printf("\n");
    return 0;
}
