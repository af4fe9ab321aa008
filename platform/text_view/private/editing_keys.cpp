/*
 * Two independent tests on a key event: whether the editor claims the key ahead of shortcuts, and
 * whether its text goes into the document. Neither changes the event or keeps any state.
 */
#include "platform/text_view/private/editing_keys.h"

#include <QKeyEvent>

namespace harunami {

bool takesShortcut(const QKeyEvent& event) {
    // The keypad flag is dropped so that a keypad key counts as plain or shifted like its twin.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        // Qt numbers its non-character keys from Key_Escape up, so Key_A (0x41) passes here while
        // Key_F5 falls to the switch and is left to the shortcuts.
        if (event.key() < Qt::Key_Escape) {
            return true;
        }
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
            return true;
        default:
            return false;
        }
    }
    for (const auto key : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
                           QKeySequence::Redo, QKeySequence::Undo, QKeySequence::MoveToNextWord,
                           QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfDocument,
                           QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextWord,
                           QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
                           QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
                           QKeySequence::SelectEndOfBlock, QKeySequence::SelectStartOfDocument,
                           QKeySequence::SelectEndOfDocument, QKeySequence::SelectAll}) {
        if (event.matches(key)) {
            return true;
        }
    }
    return false;
}

bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.at(0);
    // Tested before the modifiers, so a formatting mark is typed even with Ctrl+Shift held.
    if (first.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Compared for equality, not by bit: AltGr reported as Ctrl+Alt matches neither and goes on to
    // type.
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    // isPrint() is false for a tab, a private-use character and a lone surrogate, hence the extra
    // cases; U+1F600 arrives as D83D DE00 and passes as a pair.
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) ||
           first == QLatin1Char('\t');
}

} // namespace harunami
