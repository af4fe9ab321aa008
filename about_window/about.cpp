#include "about_window/about.h"

#include "about_window/about_control_table.h"
#include "platform/design/designed_controls.h"
#include "platform/geometry/twips.h"

#include <QKeyEvent>
#include <QPushButton>

namespace harunami {
namespace {

constexpr int kClientWidthTwips = 5970;
constexpr int kClientHeightTwips = 4140;

} // namespace

About::About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("about"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    createControls();
}

void About::createControls() {
    const DesignedControls built(aboutControls(), *this);
    connect(built.take<QPushButton>("Command1"), &QPushButton::clicked, this, &QDialog::accept);
}

void About::load(const QRect& screen) {
    // The native window has to exist for its frame to count in the outer size.
    winId();
    centreOnScreen(*this, screen);
}

void About::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows the focus from the start, not only after Tab: Enter and Space press the focused
    // OK, and no default button marks it. Showing the window clears the attribute, so here.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void About::keyPressEvent(QKeyEvent* event) {
    // The focused OK takes Enter itself; Esc must not close the window, as a dialog's would.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace harunami
