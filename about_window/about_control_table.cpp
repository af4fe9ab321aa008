/*
 * Holds the about window's layout as constant data, one row per control, in the form
 * createAboutControl turns into widgets. A row carries text, place in twips, font and background,
 * so moving or rewording a control means editing its row and no widget code.
 */
#include "about_window/about_control_table.h"

#include <array>

namespace harunami {

// The span views a static array, so it stays valid after the return and callers have nothing to
// free.
std::span<const AboutControlDesign> aboutControls() {
    using enum AboutControlKind;
    using enum AboutBackground;
    // The array's length is deduced from its rows, so a new row needs no count changed. Places
    // inside Frame1 are measured from the frame's corner, not the window's: Text1(1) starts at
    // 1320, is 3375 wide and ends at 4695, within the frame's 4815. The indexes 0 to 11 are each
    // used once, and the picture has kNoTabIndex instead.
    static constexpr std::array controls{
        AboutControlDesign{"Text1(2)", TextField, "https://harunami.example/online/", nullptr, 1440,
                           3120, 3375, 270, 10, 0, false, SystemWindow},
        AboutControlDesign{"Frame1", Frame, "サポート", nullptr, 480, 1680, 4815, 975, 1, 0, false,
                           White},
        AboutControlDesign{"Text1(0)", TextField, "https://harunami.example/support/", "Frame1",
                           1320, 240, 3375, 270, 3, 0, false, White},
        AboutControlDesign{"Text1(1)", TextField, "support@harunami.example", "Frame1", 1320, 600,
                           3375, 270, 2, 0, false, SystemWindow},
        AboutControlDesign{"Label1(4)", Label, "URL", "Frame1", 120, 240, 1215, 255, 5, 14.25, true,
                           White},
        AboutControlDesign{"Label1(5)", Label, "E-mail", "Frame1", 120, 600, 1215, 255, 4, 14.25,
                           true, White},
        AboutControlDesign{"Command1", Button, "OK", nullptr, 2400, 3600, 1215, 375, 0, 12, true,
                           Inherited},
        AboutControlDesign{"Label1(2)", Label, "オンライン版はるなみもあります。", nullptr, 360,
                           2880, 5535, 375, 11, 9.75, false, White},
        AboutControlDesign{"Label1(6)", Label, "大好評！文字数カウンター", nullptr, 2040, 360, 2055,
                           255, 9, 0, false, White},
        AboutControlDesign{"Image1", Picture, "", nullptr, 600, 360, 975, 975, kNoTabIndex, 0,
                           false, Inherited},
        AboutControlDesign{"Label1(1)", Label, "はるなみ", nullptr, 2160, 600, 1815, 495, 8, 21.75,
                           false, White},
        AboutControlDesign{"Label1(0)", Label, "Copyright (C) 2026 はるなみ開発チーム", nullptr,
                           1680, 1200, 3975, 255, 7, 0, false, White},
        AboutControlDesign{"Label1(3)", Label, "Ver" HARUNAMI_VERSION, nullptr, 3960, 840, 735, 255,
                           6, 0, false, White},
    };
    return controls;
}

} // namespace harunami
