/*
 * Joins the main window's buttons, menu items and own signals to the command objects that act on
 * them. Each helper creates the command objects for one area and connects them, after which
 * control flows from a Qt signal straight to a command method. The areas are separate except for
 * counting, whose object is also told when the sheet size changes. All of this has to be in place
 * before the form emits its loading signal, or the stored settings are not restored.
 */
#include "main_window/command_wiring.h"

#include "main_window/counting/count_commands.h"
#include "main_window/editing/edit_commands.h"
#include "main_window/files/file_commands.h"
#include "main_window/form1.h"
#include "main_window/help/about_command.h"
#include "main_window/menu_preparation.h"
#include "main_window/options/font_command.h"
#include "main_window/options/paper_size_commands.h"
#include "main_window/options/paper_size_marks.h"
#include "main_window/settings/quit_command.h"
#include "main_window/settings/settings_lifecycle.h"
#include "main_window/text_area/text_area.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/file_drop_filter.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace harunami {
namespace {

// Returns the object it creates so that connectOptionCommands can attach the sheet size to the
// same counter.
CountCommands& connectCountCommands(Form1& form) {
    const MainControls& controls = form.controls();
    auto* counting = new CountCommands(form);
    QObject::connect(controls.Command2, &QPushButton::clicked, counting, &CountCommands::countAll);
    QObject::connect(controls.Command1, &QPushButton::clicked, counting,
                     &CountCommands::countSelection);
    QObject::connect(controls.RichTextBox1, &TextArea::changed, counting,
                     &CountCommands::textChanged);
    // A value set by code runs the rule's Click handling too, as a click does.
    QObject::connect(controls.chkKai, &CheckBox::valueChanged, counting,
                     &CountCommands::ruleChanged);
    return *counting;
}

void connectEditCommands(Form1& form) {
    const MainControls& controls = form.controls();
    const MainMenus& menus = form.menus();
    auto* editing = new EditCommands(form);
    // The lambda copies the pointer, because it can run long after this function and its local
    // variable are gone.
    prepareMenuOnOpenAndShortcut(*menus.mn_edit, form, [editing] { editing->prepareMenu(); });
    QObject::connect(controls.RichTextBox1, &TextArea::mouseReleased, editing,
                     &EditCommands::mouseReleased);
    // The commands take no argument, so Qt drops the checked flag that triggered carries. With
    // editing as the receiver, the connection ends when that object is destroyed.
    const auto onItem = [editing](QAction* item, void (EditCommands::*command)()) {
        QObject::connect(item, &QAction::triggered, editing, command);
    };
    onItem(menus.mn_edit_sentaku, &EditCommands::countSelection);
    onItem(menus.mn_edit_cut, &EditCommands::cut);
    onItem(menus.mn_edit_copy, &EditCommands::copy);
    onItem(menus.mn_edit_paste, &EditCommands::paste);
    onItem(menus.mn_edit_del, &EditCommands::deleteSelection);
    onItem(menus.mn_edit_all, &EditCommands::selectAll);
    onItem(menus.mn_edit_clear, &EditCommands::clearAll);
    QObject::connect(controls.Command4, &QPushButton::clicked, editing, &EditCommands::clearAll);
    // This button runs takeClipboard, not the paste command of the Edit menu, whereas Command4
    // above shares clearAll with its menu item.
    QObject::connect(controls.Command3, &QPushButton::clicked, editing,
                     &EditCommands::takeClipboard);
}

void connectFileCommands(Form1& form) {
    const MainMenus& menus = form.menus();
    auto* files = new FileCommands(form);
    prepareMenuOnOpenAndShortcut(*menus.mn_file, form, [files] { files->prepareMenu(); });
    QObject::connect(menus.mn_file_open, &QAction::triggered, files, &FileCommands::open);
    QObject::connect(menus.mn_file_save, &QAction::triggered, files, &FileCommands::save);
    QObject::connect(menus.mn_file_uwagaki, &QAction::triggered, files, &FileCommands::overwrite);
    QObject::connect(&form, &Form1::fileOpenRequested, files, &FileCommands::openPath);
    // Files dropped from a file manager onto the window or the text area open as Open opens.
    auto* drops = new FileDropFilter(files);
    drops->watch(form);
    // Qt delivers drag and drop over a scroll area to its viewport, so the viewport is watched and
    // not the text area itself.
    drops->watch(*form.RichTextBox1().viewport());
    QObject::connect(drops, &FileDropFilter::filesDropped, files, &FileCommands::openDropped);
}

void connectAboutCommand(Form1& form) {
    // The geometry is asked for at each call, not once here, so it follows a window that has moved
    // to another screen. The lambda refers to the form, which must therefore outlive its use.
    auto* about = new AboutCommand(form, [&form] { return form.screen()->geometry(); });
    QObject::connect(form.menus().mn_help_about, &QAction::triggered, about, &AboutCommand::open);
}

// Restore while loading; save on every way the program ends: the unload (Quit, the close
// box, the application's own closing of its windows) and the desktop session's end.
void connectLifecycleCommands(Form1& form) {
    // One shutdown can raise more than one of the signals tied to save, such as unloading and then
    // aboutToQuit, so save has to remain repeatable. A session's end can also be cancelled after
    // commitDataRequest, leaving the window open to be saved again later.
    auto* lifecycle = new SettingsLifecycle(form);
    QObject::connect(&form, &Form1::loading, lifecycle, &SettingsLifecycle::restore);
    QObject::connect(&form, &Form1::unloading, lifecycle, &SettingsLifecycle::save);
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, lifecycle,
                     &SettingsLifecycle::save);
    QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, lifecycle, &SettingsLifecycle::save);
    auto* quit = new QuitCommand(form);
    QObject::connect(form.menus().mn_file_quite, &QAction::triggered, quit, &QuitCommand::quit);
}

// A new sheet size runs the text's change handling: a recount when auto-count is on.
void connectOptionCommands(Form1& form, CountCommands& counting) {
    const MainMenus& menus = form.menus();
    auto* paper = new PaperSizeCommands(form);
    // The item must stay a reference: the lambda refers to the table's own element, whereas a loop
    // copy would be gone by the time of the click. Each item names its menu action by a member
    // pointer. Qt passes the state after the click, so choosing an unmarked item gives checkedNow
    // as true.
    for (const PaperSizeItem& item : kPaperSizeItems) {
        QObject::connect(menus.*item.item, &QAction::triggered, paper,
                         [paper, &item](bool checkedNow) { paper->choose(item, checkedNow); });
    }
    QObject::connect(paper, &PaperSizeCommands::sizeChanged, &counting,
                     &CountCommands::textChanged);
    auto* font = new FontCommand(form);
    QObject::connect(menus.mn_option_font, &QAction::triggered, font, &FontCommand::chooseFont);
}

} // namespace

// Call this once for each form; a second call would double the connections, and one click on
// Command2 would count twice. Counting comes first because the options need its object.
void connectCommands(Form1& form) {
    CountCommands& counting = connectCountCommands(form);
    connectLifecycleCommands(form);
    connectOptionCommands(form, counting);
    connectEditCommands(form);
    connectFileCommands(form);
    connectAboutCommand(form);
}

} // namespace harunami
