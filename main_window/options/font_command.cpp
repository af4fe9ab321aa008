#include "main_window/options/font_command.h"

#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/font_dialog.h"

#include <QFont>

namespace harunami {

FontCommand::FontCommand(Form1& form) : QObject(&form), form_(form) {}

void FontCommand::chooseFont() {
    const std::optional<FontChoice> choice = form_.services().fontDialog.chooseFont();
    if (!choice) {
        return; // cancelled: font and layout stay as they are
    }
    applyFont(*choice);
    form_.applyResizeRule();
}

void FontCommand::applyFont(const FontChoice& choice) {
    // Face, then size, then bold, then italic; a size the text area cannot take ends the steps
    // there, keeping the face. Underline, strikeout and the like are never taken over.
    QFont font = form_.RichTextBox1().font();
    font.setFamily(choice.face);
    if (choice.pointSize > 0) {
        font.setPointSizeF(choice.pointSize);
        font.setBold(choice.bold);
        font.setItalic(choice.italic);
    }
    form_.RichTextBox1().setFont(font);
}

} // namespace harunami
