#include "platform/widgets/read_only_field.h"

#include <QPainter>

namespace harunami {

ReadOnlyField::ReadOnlyField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setReadOnly(true);
    // Shown from its start, as a text box is when it opens.
    setCursorPosition(0);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
}

void ReadOnlyField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus() || hasSelectedText()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    const QRect caret = cursorRect();
    painter.drawLine(caret.center().x(), caret.top() + 1, caret.center().x(), caret.bottom() - 1);
}

} // namespace harunami
