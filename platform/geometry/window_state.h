#pragma once

#include <Qt>

namespace harunami {

// A window state as a number: 0 normal, 1 minimized, 2 maximized (full screen counts as
// maximized; minimized wins over both).
int windowStateNumber(Qt::WindowStates states);

// The state for a number of 0, 1 or 2; any other number is the normal state.
Qt::WindowState windowStateOfNumber(int number);

} // namespace harunami
