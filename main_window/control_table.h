#pragma once

#include <span>

namespace harunami {

enum class ControlKind { Button, CheckBox, Frame, Label, TextArea };

// How a label draws its text and background.
enum class LabelLook { None, CentredTransparent, CountDisplay };

// One control of the main window as designed: twips from the client area's top-left.
struct ControlDesign {
    const char* name;
    ControlKind kind;
    const char* caption;
    int left, top, width, height;
    int tabIndex;
    double fontPoints; // 0: the window's default font
    bool bold;
    LabelLook look;
};

// The controls of the main window, from front to back.
std::span<const ControlDesign> mainWindowControls();

// One item of the menu bar's tree, in order. A parent of nullptr is the menu bar itself; a
// caption of "-" is a separator.
struct MenuDesign {
    const char* name;
    const char* caption;
    const char* parent;
    const char* shortcut;
};

std::span<const MenuDesign> mainWindowMenus();

} // namespace harunami
