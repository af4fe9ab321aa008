/*
 * Switches the application-wide pointer through Qt's stack of override cursors, so each
 * setBusy(true) needs its own setBusy(false), and nested busy scopes stay busy until the outermost
 * ends.
 */
#include "platform/services/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace harunami {

void QtPointerControl::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace harunami
