#pragma once

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace harunami {

class CheckBox;
class TextArea;

// The controls of the main window that its commands work with, each taken once from the built
// design by its name. Members are named as the controls' objectNames (Label1(0) as Label1_0).
struct MainControls {
    QWidget* client = nullptr;       // the client area, below the menu bar
    QPushButton* Command1 = nullptr; // "選択部分"
    QPushButton* Command2 = nullptr; // "すべて"
    QPushButton* Command3 = nullptr; // "クリップボード"
    QPushButton* Command4 = nullptr; // "オールクリアー"
    CheckBox* chkKai = nullptr;
    CheckBox* chkSho = nullptr;
    CheckBox* chkAuto = nullptr;
    QLabel* Label1_0 = nullptr; // the count display
    QLabel* Label1_6 = nullptr; // "総文字数", its caption
    TextArea* RichTextBox1 = nullptr;
};

// The menus and items of the main window, filled as the menu bar is built from its table.
struct MainMenus {
    QMenu* mn_file = nullptr;
    QAction* mn_file_open = nullptr;
    QAction* mn_file_uwagaki = nullptr;
    QAction* mn_file_save = nullptr;
    QAction* mn_file_quite = nullptr;
    QMenu* mn_edit = nullptr;
    QAction* mn_edit_sentaku = nullptr;
    QAction* mn_edit_cut = nullptr;
    QAction* mn_edit_copy = nullptr;
    QAction* mn_edit_paste = nullptr;
    QAction* mn_edit_del = nullptr;
    QAction* mn_edit_all = nullptr;
    QAction* mn_edit_clear = nullptr;
    QMenu* mn_option = nullptr;
    QAction* mn_option_font = nullptr;
    QMenu* mn_option_gen = nullptr;
    QAction* mn_option_gen200 = nullptr;
    QAction* mn_option_gen400 = nullptr;
    QAction* mn_option_gen800 = nullptr;
    QMenu* mn_help = nullptr;
    QAction* mn_help_about = nullptr;
};

} // namespace harunami
