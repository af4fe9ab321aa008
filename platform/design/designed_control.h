#pragma once

namespace harunami {

enum class ControlKind { Button, CheckBox, Frame, Label, Picture, TextArea, TextField };

// How a label shows its caption.
enum class Look {
    Centred,     // centred at the top, on its container's background
    LeftAligned, // left-aligned at the top, on its container's background
    Value,       // a figure: right-aligned on white inside a single-line border
};

// The background a control paints: its kind's own, plain white, or the system's text-entry
// colour.
enum class Background { Inherited, White, SystemWindow };

// A control's place in twips from the top-left of its container.
struct TwipsBox {
    int left, top, width, height;
};

struct DesignedFont {
    double points = 0; // 0: the window's default font
    bool bold = false;
};

inline constexpr int kNoTabIndex = -1;

// One control of a window as designed. A window's table lists its controls from front to back,
// every container before what it holds.
struct DesignedControl {
    const char* name; // the objectName
    ControlKind kind;
    const char* caption = "";
    TwipsBox place{};
    int tabIndex = kNoTabIndex;
    DesignedFont font{};
    Look look = Look::Centred;
    Background background = Background::Inherited;
    const char* container = nullptr; // nullptr: the window's client area
    bool checked = false;            // a check box's first state
};

} // namespace harunami
