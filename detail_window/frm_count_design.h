#pragma once

#include <span>

namespace harunami {

// How a control of the detail window looks.
enum class DetailLook {
    Button,         // the push button
    CentredCaption, // a fixed caption, centred, on the window's background
    LeftCaption,    // a fixed caption, left-aligned, on the window's background
    Value,          // a figure: right-aligned on white inside a single-line border
};

// One control of the detail window as designed: twips from the client area's top-left.
struct DetailControlDesign {
    const char* name;
    DetailLook look;
    const char* caption;
    int left, top, width, height;
    double fontPoints; // 0: the window's default font
    bool bold;
};

// The controls of the detail window, from front to back.
std::span<const DetailControlDesign> frmCountControls();

// The window's client area as designed, and where it is placed when the window is created.
inline constexpr int kFrmCountLeftTwips = 3735;
inline constexpr int kFrmCountTopTwips = 3855;
inline constexpr int kFrmCountWidthTwips = 4785;
inline constexpr int kFrmCountHeightTwips = 2040;

} // namespace harunami
