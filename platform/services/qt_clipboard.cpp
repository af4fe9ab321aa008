/*
 * Carries plain text to and from the desktop clipboard, converting its line breaks on each way.
 */
#include "platform/services/qt_clipboard.h"

#include "platform/codec/line_breaks.h"
#include "platform/codec/mime_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace harunami {

QString QtClipboard::text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Without mime data the clipboard reads as an empty text.
    return data == nullptr ? QString() : withCrLfLineBreaks(plainTextOf(*data));
}

void QtClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setMimeData(plainTextMimeData(withLfLineBreaks(text)));
}

} // namespace harunami
