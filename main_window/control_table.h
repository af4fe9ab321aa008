#pragma once

#include "main_window/main_window_controls.h"
#include "platform/design/designed_control.h"

#include <span>

namespace harunami {

// The controls of the main window's client area, from front to back.
std::span<const DesignedControl> mainWindowControls();

// One row of the menu bar's tree, in order: a menu, an item, or (neither) a separator.
struct MenuDesign {
    const char* name;
    const char* caption;
    QMenu* MainMenus::*parent = nullptr; // nullptr: the menu bar itself
    QMenu* MainMenus::*menu = nullptr;
    QAction* MainMenus::*item = nullptr;
    const char* shortcut = nullptr;
};

std::span<const MenuDesign> mainWindowMenus();

} // namespace harunami
