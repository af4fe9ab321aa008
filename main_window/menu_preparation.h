#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace harunami {

// Runs `prepare`, the preparation of `menu`, whenever the menu opens and just before a shortcut
// of one of its items acts in `window`, whatever has the focus there. The item's own shortcut
// then acts only if the preparation leaves the item enabled: exactly when the opened menu
// would offer it.
void prepareMenuOnOpenAndShortcut(QMenu& menu, QWidget& window, std::function<void()> prepare);

} // namespace harunami
