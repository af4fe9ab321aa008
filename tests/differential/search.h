#pragma once

#include "tests/differential/side_by_side.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace harunami::differential {

// Where a run first showed a divergence of one kind.
struct Finding {
    int step = 0; // the step's index; the count of steps for the last look at all lines
    Divergence divergence;
    QString cause; // the step as a class: its verb, or the key it presses
    QString kind() const { return divergence.kind; }
    // What differs and on what kind of step, as the known faults name it: "cursor on drag". An
    // answer to the input method or the screen reader is its kind alone, since it is asked
    // the same whatever the step was.
    QString faultClass() const;
    QString describe(const Scenario& scenario) const;
};

// Whether `finding` is of a class or kind that knownFaultClasses() lists.
bool isKnownFault(const Finding& finding);

struct RunResult {
    int stepsRun = 0;
    // The first divergence of each fault class, in the order found.
    QList<Finding> findings;
    const Finding* find(const QString& faultClass) const;
    // What the findings show, one line each.
    QString describe(const Scenario& scenario) const;
    // The run stopped at a step whose difference is kept on purpose (a line move after a paste).
    bool stoppedAtKeptDifference = false;
};

// Runs `scenario` on a fresh pair until a divergence separates the editors. The thorough comparison
// (pixels, accessible text, line starts) comes every `thoroughEvery` steps and at the last;
// the run ends by comparing every line start of the pair.
RunResult runScenario(const Scenario& scenario, int thoroughEvery);

// A scenario made from `seed` alone: font, size, text and `steps` steps.
Scenario generateScenario(quint32 seed, int steps);

// `scenario` cut down (steps dropped, text shortened) while a run with a thorough comparison at
// every step still shows a divergence of `faultClass`; at most `runs` runs are tried.
Scenario shrinkScenario(const Scenario& scenario, const QString& faultClass, int runs);

// Sets what both editors read from the application so that runs repeat: no caret blink (the
// caret always drawn while focused) and a short double-click time, which a double click's step
// waits out.
void prepareApplication();

// A shrunk scenario as a row of the replay suite, ready to paste.
QString replayRow(const QString& name, const Scenario& scenario, const QString& faultClass);

} // namespace harunami::differential
