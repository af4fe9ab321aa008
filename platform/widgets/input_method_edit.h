#pragma once

#include <QTextCursor>

class QInputMethodEvent;

namespace harunami {

// Whether `event` names a range of the text for its commit string to replace: a length, or an
// insertion point away from the caret.
bool namesARange(const QInputMethodEvent& event);

// Puts the commit string of `event` in place of the range the event names, measured from the
// caret of `caret` as the input method was told it, or in place of the selection where the
// event names none. The range stays inside the caret's line: the input method knows only that
// line. One undoable edit, or part of the previous one where `joinPrevious`. Returns the caret
// after the edit, at the commit string's end.
QTextCursor applyCommit(QTextCursor caret, const QInputMethodEvent& event, bool joinPrevious);

} // namespace harunami
