/*
 * Holds the main window's design as two constant tables, one row per control and one per menu
 * entry, and hands them out as spans. Form1::createControls() builds the controls from the first
 * table and then picks most of them out by their name strings, so a row renamed here has to be
 * renamed there too. Form1::createMenus() walks the second table once from top to bottom and
 * stores the menus and items it makes through the rows' pointers to members of MainMenus. A
 * compile-time check ties that second table to MainMenus.
 */
#include "main_window/control_table.h"

#include <array>

namespace harunami {
namespace {

// Every member of MainMenus is filled by exactly one row: a member without a row, or with two,
// does not compile.
template <std::size_t N>
constexpr bool fillsEveryMenuMemberOnce(const std::array<MenuDesign, N>& rows) {
    // Counts the rows that fill a member. Such a row must name a member that no earlier row has
    // named, so at the end the number is one of distinct members, and comparing it with the size
    // of MainMenus shows whether any are left over.
    std::size_t filled = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // A separator row sets neither pointer: it makes nothing that MainMenus keeps, so it is
        // not counted. Three of the menu table's 24 rows are of this kind.
        if (rows[i].menu == nullptr && rows[i].item == nullptr) {
            continue;
        }
        ++filled;
        // Looking back at earlier rows only is enough, as every pair of rows then meets once.
        for (std::size_t j = 0; j < i; ++j) {
            // The null tests matter: item rows have a null menu and menu rows a null item, so
            // without them two different items would pass for duplicates of each other.
            if ((rows[i].menu != nullptr && rows[i].menu == rows[j].menu) ||
                (rows[i].item != nullptr && rows[i].item == rows[j].item)) {
                return false;
            }
        }
    }
    // This relies on MainMenus holding nothing but pointers of one size. The table fills 5 menus
    // and 16 items, so with 8-byte pointers 21 * 8 = 168 has to equal sizeof(MainMenus). A row
    // that set both menu and item would count once for two members and fail here.
    return filled * sizeof(void*) == sizeof(MainMenus);
}

} // namespace

std::span<const DesignedControl> mainWindowControls() {
    using enum ControlKind;
    // Static, because the returned span only points at the rows. Row order is stacking order, not
    // tab order: chkSho, Command1 and Command2 lie within the rectangle of Frame1(0) and stand
    // before it to stay in front. Command2, for instance, spans 360 to 1335 across, inside the
    // frame's 240 to 2415. The tabIndex values run from 0 to 11, each used once, starting at
    // Command2.
    static constexpr std::array controls{
        DesignedControl{.name = "Command3",
                        .kind = Button,
                        .caption = "クリップボード",
                        .place = {2520, 600, 1215, 375},
                        .tabIndex = 5,
                        .font = {8.25}},
        DesignedControl{.name = "Command4",
                        .kind = Button,
                        .caption = "オールクリアー",
                        .place = {2520, 240, 1215, 375},
                        .tabIndex = 4,
                        .font = {8.25}},
        DesignedControl{.name = "chkKai",
                        .kind = CheckBox,
                        .caption = "改行スペースをカウントしない",
                        .place = {5520, 600, 2775, 255},
                        .tabIndex = 7,
                        .checked = true},
        DesignedControl{.name = "chkSho",
                        .kind = CheckBox,
                        .caption = "詳細を表示",
                        .place = {1080, 120, 1215, 255},
                        .tabIndex = 3,
                        .checked = true},
        DesignedControl{.name = "Command1",
                        .kind = Button,
                        .caption = "選択部分",
                        .place = {1320, 480, 975, 375},
                        .tabIndex = 1},
        DesignedControl{.name = "Command2",
                        .kind = Button,
                        .caption = "すべて",
                        .place = {360, 480, 975, 375},
                        .tabIndex = 0},
        DesignedControl{.name = "Frame1(0)",
                        .kind = Frame,
                        .caption = "カウント\u3000",
                        .place = {240, 120, 2175, 855},
                        .tabIndex = 2,
                        .font = {9.75, true}},
        DesignedControl{.name = "chkAuto",
                        .kind = CheckBox,
                        .caption = "オートカウント",
                        .place = {3960, 600, 1455, 255},
                        .tabIndex = 6,
                        .checked = true},
        DesignedControl{.name = "RichTextBox1",
                        .kind = TextArea,
                        .place = {0, 1080, 8295, 4095},
                        .tabIndex = 8},
        DesignedControl{.name = "Label1(9)",
                        .kind = Label,
                        .caption = "文字",
                        .place = {7560, 120, 495, 255},
                        .tabIndex = 11},
        DesignedControl{.name = "Label1(6)",
                        .kind = Label,
                        .caption = "総文字数",
                        .place = {3960, 120, 1215, 255},
                        .tabIndex = 10,
                        .font = {12, true}},
        DesignedControl{.name = "Label1(0)",
                        .kind = Label,
                        .caption = "0",
                        .place = {5280, 0, 2295, 375},
                        .tabIndex = 9,
                        .font = {15.75},
                        .look = Look::Value},
    };
    return controls;
}

std::span<const MenuDesign> mainWindowMenus() {
    using M = MainMenus;
    // A parent's row has to stand above those of its children, because createMenus() reads the
    // parent's pointer while it is still filling MainMenus; mn_option_gen therefore precedes its
    // three items. Only a menu row may leave parent null, since items and separators are added
    // through the parent menu. A separator is known by its two null pointers, not by its caption
    // "-".
    static constexpr std::array menus{
        MenuDesign{.name = "mn_file", .caption = "ファイル(&F)", .menu = &M::mn_file},
        MenuDesign{.name = "mn_file_open",
                   .caption = "開く(&O)",
                   .parent = &M::mn_file,
                   .item = &M::mn_file_open,
                   .shortcut = "Ctrl+N"},
        MenuDesign{.name = "mn_file_uwagaki",
                   .caption = "上書き保存(&S)",
                   .parent = &M::mn_file,
                   .item = &M::mn_file_uwagaki,
                   .shortcut = "Ctrl+S"},
        MenuDesign{.name = "mn_file_save",
                   .caption = "保存(&A)",
                   .parent = &M::mn_file,
                   .item = &M::mn_file_save},
        MenuDesign{.name = "mn_separate", .caption = "-", .parent = &M::mn_file},
        MenuDesign{.name = "mn_file_quite",
                   .caption = "終了(&X)",
                   .parent = &M::mn_file,
                   .item = &M::mn_file_quite,
                   .shortcut = "Ctrl+Q"},
        MenuDesign{.name = "mn_edit", .caption = "編集(&E)", .menu = &M::mn_edit},
        MenuDesign{.name = "mn_edit_sentaku",
                   .caption = "選択部分のカウント(&S)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_sentaku,
                   .shortcut = "Ctrl+D"},
        MenuDesign{.name = "mn_sep", .caption = "-", .parent = &M::mn_edit},
        MenuDesign{.name = "mn_edit_cut",
                   .caption = "切り取り(&T)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_cut},
        MenuDesign{.name = "mn_edit_copy",
                   .caption = "コピー(&C)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_copy},
        MenuDesign{.name = "mn_edit_paste",
                   .caption = "張り付け(&P)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_paste},
        MenuDesign{.name = "mn_edit_del",
                   .caption = "削除(&D)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_del},
        MenuDesign{.name = "mn_edit_se", .caption = "-", .parent = &M::mn_edit},
        MenuDesign{.name = "mn_edit_all",
                   .caption = "すべて選択(&A)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_all},
        MenuDesign{.name = "mn_edit_clear",
                   .caption = "オールクリアー(&L)",
                   .parent = &M::mn_edit,
                   .item = &M::mn_edit_clear},
        MenuDesign{.name = "mn_option", .caption = "設定(&O)", .menu = &M::mn_option},
        MenuDesign{.name = "mn_option_font",
                   .caption = "フォント(&F)",
                   .parent = &M::mn_option,
                   .item = &M::mn_option_font},
        MenuDesign{.name = "mn_option_gen",
                   .caption = "原稿用紙(&G)",
                   .parent = &M::mn_option,
                   .menu = &M::mn_option_gen},
        MenuDesign{.name = "mn_option_gen200",
                   .caption = "200字詰め",
                   .parent = &M::mn_option_gen,
                   .item = &M::mn_option_gen200},
        MenuDesign{.name = "mn_option_gen400",
                   .caption = "400字詰め",
                   .parent = &M::mn_option_gen,
                   .item = &M::mn_option_gen400},
        MenuDesign{.name = "mn_option_gen800",
                   .caption = "800字詰め",
                   .parent = &M::mn_option_gen,
                   .item = &M::mn_option_gen800},
        MenuDesign{.name = "mn_help", .caption = "ヘルプ(&H)", .menu = &M::mn_help},
        MenuDesign{.name = "mn_help_about",
                   .caption = "about(&A)",
                   .parent = &M::mn_help,
                   .item = &M::mn_help_about},
    };
    // Only the members are checked here. The order of the rows and their parent pointers are not
    // looked at, so a new row still has to be placed with care.
    static_assert(fillsEveryMenuMemberOnce(menus));
    return menus;
}

} // namespace harunami
