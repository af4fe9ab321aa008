/*
 * Passes plain text to and from QGuiApplication's clipboard, which needs the application object to
 * exist.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace harunami {

QString QtClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace harunami
