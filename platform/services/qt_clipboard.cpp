#include "platform/services/qt_clipboard.h"

#include "platform/codec/line_breaks.h"

#include <QClipboard>
#include <QGuiApplication>

namespace harunami {

QString QtClipboard::text() const {
    return withCrLfLineBreaks(QGuiApplication::clipboard()->text());
}

void QtClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(withLfLineBreaks(text));
}

} // namespace harunami
