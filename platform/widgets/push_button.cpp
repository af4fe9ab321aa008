/*
 * Clicks the button on a plain Enter or Return and passes other keys to QPushButton.
 */
#include "platform/widgets/push_button.h"

#include <QKeyEvent>

namespace harunami {

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that flag is masked out.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace harunami
