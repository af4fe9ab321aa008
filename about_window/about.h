#pragma once

#include <QDialog>

class QRect;

namespace harunami {

// The about window: names the program and its version and gives the support and online
// addresses. Fixed, without system menu or close button; only its OK button closes it.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

    // The window's Load: centre it on `screen` (pixels, as the desktop gives it), size unchanged.
    void load(const QRect& screen);

protected:
    void showEvent(QShowEvent* event) override;
    // With no cancel button, Esc does nothing (the focused button takes Enter itself).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
};

} // namespace harunami
