#pragma once

#include <span>

namespace harunami {

enum class AboutControlKind { Button, Frame, Label, Picture, TextField };

// The background a control paints: its kind's own, plain white, or the system's window
// (text entry) colour.
enum class AboutBackground { Inherited, White, SystemWindow };

// One control of the about window as designed, in twips from the top-left of its container:
// the window's client area, or the frame named by `container`.
struct AboutControlDesign {
    const char* name;
    AboutControlKind kind;
    const char* content;
    const char* container; // nullptr: the client area
    int left, top, width, height;
    int tabIndex;      // kNoTabIndex for the picture
    double fontPoints; // 0: the window's default font
    bool bold;
    AboutBackground background;
};

inline constexpr int kNoTabIndex = -1;

// The controls of the about window, from front to back.
std::span<const AboutControlDesign> aboutControls();

} // namespace harunami
