#include "about_window/about.h"

#include "about_window/about_control_factory.h"
#include "about_window/about_control_table.h"
#include "platform/geometry/twips.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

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
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &QDialog::accept);
}

void About::createControls() {
    std::vector<QWidget*> frontToBack;
    std::vector<std::pair<int, QWidget*>> focusable;
    for (const AboutControlDesign& design : aboutControls()) {
        QWidget* container = design.container == nullptr
                                 ? this
                                 : findChild<QWidget*>(QString::fromUtf8(design.container));
        QWidget* widget = createAboutControl(design, *container);
        frontToBack.push_back(widget);
        if (widget->focusPolicy() != Qt::NoFocus) {
            focusable.emplace_back(design.tabIndex, widget);
        }
    }
    // Raised from back to front, so that each control lies above those behind it.
    std::for_each(frontToBack.rbegin(), frontToBack.rend(),
                  [](QWidget* widget) { widget->raise(); });

    std::sort(focusable.begin(), focusable.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    }
    focusable.front().second->setFocus();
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace harunami
