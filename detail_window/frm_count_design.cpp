#include "detail_window/frm_count_design.h"

#include <array>

namespace harunami {

std::span<const DetailControlDesign> frmCountControls() {
    using enum DetailLook;
    // The value labels overlap their captions by 15 twips; this order decides which is drawn
    // on top.
    static constexpr std::array controls{
        DetailControlDesign{"Command1", Button, "ＯＫ", 1920, 1440, 1215, 495, 0, false},
        DetailControlDesign{"Label1(2)", Value, "0", 3600, 600, 495, 255, 9.75, false},
        DetailControlDesign{"Label1(0)", Value, "0", 1200, 120, 2895, 375, 15.75, false},
        DetailControlDesign{"Label1(1)", Value, "0", 1200, 480, 2055, 375, 15.75, false},
        DetailControlDesign{"Label1(3)", CentredCaption, "バイト", 4080, 960, 495, 255, 0, false},
        DetailControlDesign{"Label1(5)", LeftCaption, "枚 +", 3240, 600, 375, 255, 0, false},
        DetailControlDesign{"Label1(6)", CentredCaption, "総文字数", 0, 240, 1215, 255, 12, true},
        DetailControlDesign{"Label1(7)", CentredCaption, "原稿用紙", 0, 600, 1215, 255, 12, true},
        DetailControlDesign{"Label1(8)", Value, "0", 1200, 840, 2895, 375, 15.75, false},
        DetailControlDesign{"Label1(9)", CentredCaption, "文字", 4080, 240, 495, 255, 0, false},
        DetailControlDesign{"Label1(10)", CentredCaption, "総バイト", 0, 960, 1215, 255, 12, true},
    };
    return controls;
}

} // namespace harunami
