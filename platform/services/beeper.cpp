/*
 * Sounds the system beep through QApplication.
 */
#include "platform/services/beeper.h"

#include <QApplication>

namespace harunami {

void QtBeeper::beep() {
    QApplication::beep();
}

} // namespace harunami
