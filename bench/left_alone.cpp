#include "bench/left_alone.h"

#include "bench/stopwatch.h"

#include <QEventLoop>
#include <QTimer>

namespace harunami::bench {

double cpuOfWaiting(double seconds) {
    return cpuSecondsFor([&] {
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
    });
}

double waitUntilQuiet(int giveUpSeconds) {
    constexpr int kQuietSeconds = 3;
    // Nearly idle: a blinking caret and a ticking probe take far less than this.
    constexpr double kQuietCpuSeconds = 0.05;
    int quiet = 0;
    int waited = 0;
    while (waited < giveUpSeconds && quiet < kQuietSeconds) {
        quiet = cpuOfWaiting(1) > kQuietCpuSeconds ? 0 : quiet + 1;
        ++waited;
    }
    return waited;
}

} // namespace harunami::bench
