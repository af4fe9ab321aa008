#pragma once

#include <QString>
#include <QTextCursor>

class QInputMethodEvent;

namespace harunami {

// What an input method is told of the text around the caret: a stretch of the caret's line,
// with the caret and the selection's anchor relative to its start (the anchor may lie outside
// it when the selection reaches into another line). IBus counts these positions in characters
// where Qt counts UTF-16 units, so the stretch holds no surrogate pair: it ends where one
// stands, and is empty where the selection holds one.
// The stretch holds at most `kSurroundingContext` units on either side of the caret and the
// selection, and is empty where the selection is longer than `kLongestSurroundingSelection`:
// Mozc hands what it is told to its server in one message of at most 128 KiB and, told more,
// composes nothing at all, so a whole paragraph of some 45,000 characters is too much.
struct SurroundingText {
    QString text;
    int cursor = 0;
    int anchor = 0;
};
constexpr int kSurroundingContext = 1000;
constexpr int kLongestSurroundingSelection = 10000;
SurroundingText surroundingText(const QTextCursor& caret);

// Whether `event` names a range of the text for its commit string to replace: a length, or an
// insertion point away from the caret.
bool namesARange(const QInputMethodEvent& event);

// Puts the commit string of `event` in place of the range the event names, measured from the
// caret as the input method was told it and kept inside the surrounding text it was told, or in
// place of the selection where the event names none. One undoable edit, or part of the previous
// one where `joinPrevious`; none where nothing changes. Returns the caret after the edit, at the
// commit string's end.
QTextCursor applyCommit(QTextCursor caret, const QInputMethodEvent& event, bool joinPrevious);

} // namespace harunami
