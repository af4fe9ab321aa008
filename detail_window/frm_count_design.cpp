/*
 * A constant table lays out the detail window: one button, four labels that start at "0" and six
 * fixed captions. Each place gives left, top, width and height in twips on a client area of 4785
 * by 2040. The furthest edges are 4080 + 495 = 4575 across and 1440 + 495 = 1935 down, so
 * everything fits inside. Array order is also stacking order, front first, so an entry moved past
 * one it overlaps changes what covers what.
 */
#include "detail_window/frm_count_design.h"

#include <array>

namespace harunami {

// A field that an entry leaves out takes the default of DesignedControl. To see the overlap in
// numbers: Label1(0) ends at 1200 + 2895 = 4095 while Label1(9) begins at 4080, and Label1(0),
// listed earlier, is in front.
std::span<const DesignedControl> frmCountControls() {
    using enum ControlKind;
    using enum Look;
    // The value labels overlap their captions by 15 twips; this order decides which is drawn
    // on top.
    static constexpr std::array controls{
        DesignedControl{.name = "Command1",
                        .kind = Button,
                        .caption = "ＯＫ",
                        .place = {1920, 1440, 1215, 495},
                        .tabIndex = 0},
        DesignedControl{.name = "Label1(2)",
                        .kind = Label,
                        .caption = "0",
                        .place = {3600, 600, 495, 255},
                        .font = {9.75},
                        .look = Value},
        DesignedControl{.name = "Label1(0)",
                        .kind = Label,
                        .caption = "0",
                        .place = {1200, 120, 2895, 375},
                        .font = {15.75},
                        .look = Value},
        DesignedControl{.name = "Label1(1)",
                        .kind = Label,
                        .caption = "0",
                        .place = {1200, 480, 2055, 375},
                        .font = {15.75},
                        .look = Value},
        DesignedControl{.name = "Label1(3)",
                        .kind = Label,
                        .caption = "バイト",
                        .place = {4080, 960, 495, 255}},
        DesignedControl{.name = "Label1(5)",
                        .kind = Label,
                        .caption = "枚 +",
                        .place = {3240, 600, 375, 255},
                        .look = LeftAligned},
        DesignedControl{.name = "Label1(6)",
                        .kind = Label,
                        .caption = "総文字数",
                        .place = {0, 240, 1215, 255},
                        .font = {12, true}},
        DesignedControl{.name = "Label1(7)",
                        .kind = Label,
                        .caption = "原稿用紙",
                        .place = {0, 600, 1215, 255},
                        .font = {12, true}},
        DesignedControl{.name = "Label1(8)",
                        .kind = Label,
                        .caption = "0",
                        .place = {1200, 840, 2895, 375},
                        .font = {15.75},
                        .look = Value},
        DesignedControl{
            .name = "Label1(9)", .kind = Label, .caption = "文字", .place = {4080, 240, 495, 255}},
        DesignedControl{.name = "Label1(10)",
                        .kind = Label,
                        .caption = "総バイト",
                        .place = {0, 960, 1215, 255},
                        .font = {12, true}},
    };
    // The span owns nothing; it points into the static array, which lasts for the whole run, so
    // callers may keep it.
    return controls;
}

} // namespace harunami
