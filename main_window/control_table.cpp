#include "main_window/control_table.h"

#include <array>

namespace harunami {

std::span<const ControlDesign> mainWindowControls() {
    using enum ControlKind;
    using enum LabelLook;
    static constexpr std::array controls{
        ControlDesign{"Command3", Button, "クリップボード", 2520, 600, 1215, 375, 5, 8.25, false,
                      None},
        ControlDesign{"Command4", Button, "オールクリアー", 2520, 240, 1215, 375, 4, 8.25, false,
                      None},
        ControlDesign{"chkKai", CheckBox, "改行スペースをカウントしない", 5520, 600, 2775, 255, 7,
                      0, false, None},
        ControlDesign{"chkSho", CheckBox, "詳細を表示", 1080, 120, 1215, 255, 3, 0, false, None},
        ControlDesign{"Command1", Button, "選択部分", 1320, 480, 975, 375, 1, 0, false, None},
        ControlDesign{"Command2", Button, "すべて", 360, 480, 975, 375, 0, 0, false, None},
        ControlDesign{"Frame1(0)", Frame, "カウント\u3000", 240, 120, 2175, 855, 2, 9.75, true,
                      None},
        ControlDesign{"chkAuto", CheckBox, "オートカウント", 3960, 600, 1455, 255, 6, 0, false,
                      None},
        ControlDesign{"RichTextBox1", TextArea, "", 0, 1080, 8295, 4095, 8, 0, false, None},
        ControlDesign{"Label1(9)", Label, "文字", 7560, 120, 495, 255, 11, 0, false,
                      CentredTransparent},
        ControlDesign{"Label1(6)", Label, "総文字数", 3960, 120, 1215, 255, 10, 12, true,
                      CentredTransparent},
        ControlDesign{"Label1(0)", Label, "0", 5280, 0, 2295, 375, 9, 15.75, false, CountDisplay},
    };
    return controls;
}

std::span<const MenuDesign> mainWindowMenus() {
    static constexpr std::array menus{
        MenuDesign{"mn_file", "ファイル(&F)", nullptr, nullptr},
        MenuDesign{"mn_file_open", "開く(&O)", "mn_file", "Ctrl+N"},
        MenuDesign{"mn_file_uwagaki", "上書き保存(&S)", "mn_file", "Ctrl+S"},
        MenuDesign{"mn_file_save", "保存(&A)", "mn_file", nullptr},
        MenuDesign{"mn_separate", "-", "mn_file", nullptr},
        MenuDesign{"mn_file_quite", "終了(&X)", "mn_file", "Ctrl+Q"},
        MenuDesign{"mn_edit", "編集(&E)", nullptr, nullptr},
        MenuDesign{"mn_edit_sentaku", "選択部分のカウント(&S)", "mn_edit", "Ctrl+D"},
        MenuDesign{"mn_sep", "-", "mn_edit", nullptr},
        MenuDesign{"mn_edit_cut", "切り取り(&T)", "mn_edit", nullptr},
        MenuDesign{"mn_edit_copy", "コピー(&C)", "mn_edit", nullptr},
        MenuDesign{"mn_edit_paste", "張り付け(&P)", "mn_edit", nullptr},
        MenuDesign{"mn_edit_del", "削除(&D)", "mn_edit", nullptr},
        MenuDesign{"mn_edit_se", "-", "mn_edit", nullptr},
        MenuDesign{"mn_edit_all", "すべて選択(&A)", "mn_edit", nullptr},
        MenuDesign{"mn_edit_clear", "オールクリアー(&L)", "mn_edit", nullptr},
        MenuDesign{"mn_option", "設定(&O)", nullptr, nullptr},
        MenuDesign{"mn_option_font", "フォント(&F)", "mn_option", nullptr},
        MenuDesign{"mn_option_gen", "原稿用紙(&G)", "mn_option", nullptr},
        MenuDesign{"mn_option_gen200", "200字詰め", "mn_option_gen", nullptr},
        MenuDesign{"mn_option_gen400", "400字詰め", "mn_option_gen", nullptr},
        MenuDesign{"mn_option_gen800", "800字詰め", "mn_option_gen", nullptr},
        MenuDesign{"mn_help", "ヘルプ(&H)", nullptr, nullptr},
        MenuDesign{"mn_help_about", "about(&A)", "mn_help", nullptr},
    };
    return menus;
}

} // namespace harunami
