/*
 * Sounds the system bell through QApplication's static call, keeping no state.
 */
#include "platform/beeper.h"

#include <QApplication>

namespace harunami {

void QtBeeper::beep() {
    QApplication::beep();
}

} // namespace harunami
