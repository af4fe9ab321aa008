#pragma once

#include <QPushButton>

namespace harunami {

// A push button that Enter and Return (keypad Enter too) click while it has the focus, in any
// window, as on Windows and in GTK programs; Qt's own button leaves them to a dialog's default
// button. With Ctrl, Shift or Alt they go on to the window as before.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace harunami
