/*
 * Carries out the Edit menu's commands on the text area and the clipboard, both reached through
 * Form1. prepareMenu() disables the items that have nothing to act on, and the menu commands
 * finish with Form1::edittrue(), which enables them again until the next preparation. Commands
 * that would lose text ask first and change nothing unless the answer is OK.
 */
#include "main_window/editing/edit_commands.h"

#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/clipboard.h"
#include "platform/services/message_boxes.h"

#include <QAction>
#include <QMenu>

namespace harunami {
namespace {

const QString kClearPrompt = QStringLiteral("テキストエリア内のデータはすべて失われてしまいます｡");
const QString kClearTitle = QStringLiteral("テキストエリアをクリア");
const QString kTakePrompt =
    QStringLiteral("テキストボックス内のデータとクリップボードの内容は違います。\r\n"
                   "そのため現在の文章は失われてしまいます｡");
const QString kTakeTitle = QStringLiteral("クリップボードの内容をテキストエリアに貼り付けます。");

} // namespace

EditCommands::EditCommands(Form1& form) : QObject(&form), form_(form) {}

void EditCommands::prepareMenu() {
    const MainMenus& menus = form_.menus();
    const bool selected = !form_.RichTextBox1().selectedText().isEmpty();
    for (QAction* item : {menus.mn_edit_cut, menus.mn_edit_copy, menus.mn_edit_del}) {
        item->setEnabled(selected);
    }
    menus.mn_edit_paste->setEnabled(!form_.services().clipboard.text().isEmpty());
}

void EditCommands::mouseReleased(Qt::MouseButton button, QPoint globalPosition) {
    if (button == Qt::RightButton) {
        // Not exec(): the menu's choice acts through the item's signal, so nothing waits here.
        form_.menus().mn_edit->popup(globalPosition);
    }
}

void EditCommands::countSelection() {
    form_.sentaku();
    form_.edittrue();
}

void EditCommands::cut() {
    TextArea& area = form_.RichTextBox1();
    // The clipboard is filled first, because the next step removes the selected text from the
    // area.
    form_.services().clipboard.setText(area.selectedText());
    area.replaceSelection(QString());
    form_.edittrue();
}

void EditCommands::copy() {
    form_.services().clipboard.setText(form_.RichTextBox1().selectedText());
    form_.edittrue();
}

void EditCommands::paste() {
    form_.RichTextBox1().replaceSelection(form_.services().clipboard.text());
    form_.edittrue();
}

void EditCommands::deleteSelection() {
    form_.RichTextBox1().replaceSelection(QString());
    form_.edittrue();
}

void EditCommands::selectAll() {
    TextArea& area = form_.RichTextBox1();
    // The length is that of the CR LF text, where a line break takes two units: "a", a break and
    // "b" give 4.
    area.setSelection(0, static_cast<int>(area.text().size()));
    form_.edittrue();
}

void EditCommands::clearAll() {
    TextArea& area = form_.RichTextBox1();
    // An empty area skips the question, but the title is still reset below.
    if (!area.isTextEmpty() &&
        form_.services().messages.show(kClearPrompt, MessageButtons::OkCancel, kClearTitle) !=
            kAnswerOk) {
        return;
    }
    area.setText(QString());
    form_.setWindowTitle(kMainWindowTitle);
    form_.edittrue();
}

void EditCommands::takeClipboard() {
    Clipboard& clipboard = form_.services().clipboard;
    TextArea& area = form_.RichTextBox1();
    const QString current = area.text();
    // With an empty area there is nothing to lose, so the clipboard's text goes in without a
    // question.
    if (!current.isEmpty()) {
        // Both sides hold CR LF line breaks, so a text copied out of the area compares equal.
        if (clipboard.text() == current) {
            // The same text is already there, so neither a question nor a new setText() is needed.
            return;
        }
        if (form_.services().messages.show(kTakePrompt, MessageButtons::OkCancel, kTakeTitle) !=
            kAnswerOk) {
            return;
        }
    }
    // Read again: the clipboard may have changed while the question was open.
    area.setText(clipboard.text());
}

} // namespace harunami
