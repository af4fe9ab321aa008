/*
 * Maps Qt's window state flags to a small number and back; full screen goes out as 2 and therefore
 * comes back as maximized.
 */
#include "platform/geometry/window_state.h"

namespace harunami {

int windowStateNumber(Qt::WindowStates states) {
    // Tested first, since the flags can be combined: minimized together with maximized gives 1,
    // not 2.
    if (states.testFlag(Qt::WindowMinimized)) {
        return 1;
    }
    if (states.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return 2;
    }
    return 0;
}

Qt::WindowState windowStateOfNumber(int number) {
    switch (number) {
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

} // namespace harunami
