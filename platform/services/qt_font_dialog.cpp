/*
 * Asks for a font with Qt's modal dialog and starts the next one from the accepted choice.
 */
#include "platform/services/qt_font_dialog.h"

#include "platform/widgets/fonts.h"

#include <QApplication>
#include <QFontDialog>

namespace harunami {

std::optional<FontChoice> QtFontDialog::chooseFont() {
    QFont initial = msPGothic(8, false);
    if (lastChoice_) {
        initial = QFont(lastChoice_->face);
        initial.setPointSizeF(lastChoice_->pointSize);
        initial.setBold(lastChoice_->bold);
        initial.setItalic(lastChoice_->italic);
    }
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, QApplication::activeWindow());
    // Leaves before lastChoice_ is set: after a cancel getFont() returns the initial font, which
    // is not a choice.
    if (!chosen) {
        return std::nullopt;
    }
    lastChoice_ = FontChoice{font.family(), font.pointSizeF(), font.bold(), font.italic()};
    return lastChoice_;
}

} // namespace harunami
