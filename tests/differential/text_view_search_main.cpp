// Searches for divergences of the text view from Qt's editor for as long as asked: seeds one
// after another, each a generated scenario; each divergence found is reported, the first few of
// each fault class shrunk to a row for the replay suite. Exits 1 when a divergence is of a class
// not known as a fault being mended.
//
// Usage: text_view_search [--seconds N] [--first-seed S] [--seed-step K] [--last-seed L]
//                         [--steps N] [--thorough-every T] [--shrink-per-class M] [--show 1]
//        text_view_search --replay SCENARIO   (one scenario, every divergence it shows)

#include "tests/differential/search.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>

#include <cstdio>

using namespace harunami::differential;

namespace {

struct Options {
    qint64 seconds = 60;
    quint32 firstSeed = 1;
    quint32 seedStep = 1;
    int steps = 40;
    int shrinkPerClass = 2;
    int thoroughEvery = 5;
    quint32 lastSeed = 0; // none when 0
    bool show = false;    // each scenario printed before it runs, to find one that crashes
};

bool readOptions(const QStringList& arguments, Options& options) {
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const QString& name = arguments.at(i);
        const qint64 value = arguments.at(i + 1).toLongLong(&ok);
        if (!ok || value < 0) {
            return false;
        }
        if (name == u"--seconds") {
            options.seconds = value;
        } else if (name == u"--first-seed") {
            options.firstSeed = quint32(value);
        } else if (name == u"--seed-step" && value > 0) {
            options.seedStep = quint32(value);
        } else if (name == u"--steps" && value > 0) {
            options.steps = int(value);
        } else if (name == u"--thorough-every" && value > 0) {
            options.thoroughEvery = int(value);
        } else if (name == u"--last-seed") {
            options.lastSeed = quint32(value);
        } else if (name == u"--show") {
            options.show = value != 0;
        } else if (name == u"--shrink-per-class") {
            options.shrinkPerClass = int(value);
        } else {
            return false;
        }
    }
    return arguments.size() % 2 == 1;
}

void print(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Options options;
    if (QApplication::arguments().value(1) != u"--replay" &&
        !readOptions(QApplication::arguments(), options)) {
        std::fputs("usage: text_view_search [--seconds N] [--first-seed S] [--seed-step K] "
                   "[--last-seed L] [--steps N] [--thorough-every T] [--shrink-per-class M] "
                   "[--show 1]\n",
                   stderr);
        return 2;
    }
    prepareApplication();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--replay") {
        QString error;
        const std::optional<Scenario> scenario = parseScenario(arguments.at(2), &error);
        if (!scenario) {
            print(error);
            return 2;
        }
        const RunResult result = runScenario(*scenario, 1);
        print(result.findings.isEmpty() ? QStringLiteral("no divergence")
                                        : result.describe(*scenario));
        return result.findings.isEmpty() ? 0 : 1;
    }
    QElapsedTimer clock;
    clock.start();
    QMap<QString, int> found;
    QMap<QString, int> shrunk;
    int seeds = 0;
    qint64 steps = 0;
    bool unknown = false;
    for (quint32 seed = options.firstSeed; clock.elapsed() < options.seconds * 1000 &&
                                           (options.lastSeed == 0 || seed <= options.lastSeed);
         seed += options.seedStep) {
        const Scenario scenario = generateScenario(seed, options.steps);
        if (options.show) {
            print(QStringLiteral("seed %1 runs %2").arg(seed).arg(formatScenario(scenario)));
        }
        const RunResult result = runScenario(scenario, options.thoroughEvery);
        ++seeds;
        steps += result.stepsRun;
        for (const Finding& finding : result.findings) {
            const QString faultClass = finding.faultClass();
            ++found[faultClass];
            const bool known = isKnownFault(finding);
            unknown = unknown || !known;
            print(QStringLiteral("seed %1: %2%3")
                      .arg(seed)
                      .arg(known ? QStringLiteral("known fault, ") : QString())
                      .arg(finding.describe(scenario)));
            // A known fault is shrunk only while the time asked for lasts, so that the run ends
            // when asked; a new one always, since it is what the run reports.
            const bool inTime = clock.elapsed() < options.seconds * 1000;
            if (shrunk[faultClass] < options.shrinkPerClass && (inTime || !known)) {
                ++shrunk[faultClass];
                const Scenario shortest = shrinkScenario(scenario, faultClass, 150);
                print(replayRow(QStringLiteral("seed %1").arg(seed), shortest, faultClass));
                const RunResult again = runScenario(shortest, 1);
                if (const Finding* shown = again.find(faultClass)) {
                    print(QStringLiteral("  shrunk: ") + shown->describe(shortest));
                }
            }
        }
    }
    print(QStringLiteral("%1 seeds, %2 steps compared in %3 s; divergences:")
              .arg(seeds)
              .arg(steps)
              .arg(clock.elapsed() / 1000));
    for (auto each = found.cbegin(); each != found.cend(); ++each) {
        print(QStringLiteral("  %1: %2").arg(each.key()).arg(each.value()));
    }
    return unknown ? 1 : 0;
}
