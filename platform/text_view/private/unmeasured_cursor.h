#pragma once

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace harunami {

// QTextCursor measures the caret's x in Qt's own layout of the caret's paragraph after every
// move and edit; with the view's lines kept elsewhere that layout is empty, and measuring it
// itemizes the whole paragraph only to find no line: 50 ms a move at 10^6 characters. Inside an
// edit block it leaves the x unmeasured, so every cursor operation of the text view runs inside
// one of these. The view keeps the x that Up and Down need itself.
class UnmeasuredCursor {
public:
    explicit UnmeasuredCursor(QTextCursor& cursor) : cursor_(cursor) { cursor_.beginEditBlock(); }
    ~UnmeasuredCursor() { cursor_.endEditBlock(); }
    UnmeasuredCursor(const UnmeasuredCursor&) = delete;
    UnmeasuredCursor& operator=(const UnmeasuredCursor&) = delete;

private:
    QTextCursor& cursor_;
};

// `cursor` moved to `position` as QTextCursor::setPosition moves it, unmeasured. The edit block
// it takes changes nothing, yet its end raises contentsChanged (QTextDocumentPrivate::finishEdit
// emits it for every outermost block): the document says nothing meanwhile, so that a move is
// never heard as a change. (Its revision() still counts the block.)
inline QTextCursor placed(QTextCursor cursor, int position,
                          QTextCursor::MoveMode mode = QTextCursor::MoveAnchor) {
    const QSignalBlocker quiet(cursor.document());
    const UnmeasuredCursor unmeasured(cursor);
    cursor.setPosition(position, mode);
    return cursor;
}

} // namespace harunami
