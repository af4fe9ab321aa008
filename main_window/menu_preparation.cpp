#include "main_window/menu_preparation.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace harunami {
namespace {

// Qt asks the focus widget and then its ancestors up to the window whether they take a key
// themselves (ShortcutOverride) before it looks the key up among the shortcuts; the window
// hears that question for every key that no control takes, and answers nothing.
class ShortcutPreparation : public QObject {
public:
    ShortcutPreparation(QMenu& menu, std::function<void()> prepare)
        : QObject(&menu), menu_(menu), prepare_(std::move(prepare)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && isItemShortcut(*event)) {
            prepare_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool isItemShortcut(const QEvent& event) const {
        const QKeySequence pressed(static_cast<const QKeyEvent&>(event).keyCombination());
        const QList<QAction*> items = menu_.actions();
        return std::any_of(items.begin(), items.end(), [&](const QAction* item) {
            return !item->shortcut().isEmpty() && item->shortcut() == pressed;
        });
    }

    QMenu& menu_;
    std::function<void()> prepare_;
};

} // namespace

void prepareMenuOnOpenAndShortcut(QMenu& menu, QWidget& window, std::function<void()> prepare) {
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, prepare);
    window.installEventFilter(new ShortcutPreparation(menu, std::move(prepare)));
}

} // namespace harunami
