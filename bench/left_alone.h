#pragma once

namespace harunami::bench {

// Runs the event loop for `seconds` and returns the CPU seconds the process took meanwhile.
double cpuOfWaiting(double seconds);

// Runs the event loop until the process has stayed nearly idle for longer than the pause the
// view waits before it wraps what it does not show (a quiet second alone may be that pause),
// at most `giveUpSeconds`; returns the seconds it waited, the quiet ones at the end included.
double waitUntilQuiet(int giveUpSeconds = 120);

} // namespace harunami::bench
