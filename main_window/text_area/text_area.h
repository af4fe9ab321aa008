#pragma once

#include "platform/text_view/text_view.h"

#include <QString>

#include <functional>

namespace harunami {

// The one document of the main window, presented the way the program reads it: every line
// break as CR LF, whatever made it, and selections in UTF-16 code units of that CR LF text
// (a line break counts 2). Internally each line break is one block break of the document.
// Everything else comes in and goes out exactly as it is, U+2028 and U+2029 included (the
// view keeps every character: TextView::setKeepsEveryCharacter).
class TextArea : public TextView {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

    QString text() const;
    // Appends the line that `block` holds to `text` as text() reads it, after the CR LF that
    // ends the line before it: text() a line at a time, for whoever reads it in slices.
    void appendLine(const QTextBlock& block, QString& text) const;
    // Replaces the whole text as one undoable edit, raising one change notification.
    void setText(const QString& text);
    // As setText, taking `text` in: the document takes it a piece at a time from its end, each
    // piece released as soon as it has entered, so that a whole novel is never held twice; its
    // step to undo holds no command for each line put in.
    void setText(QString&& text);
    static constexpr qsizetype kTakenPieceUnits = qsizetype(1) << 18; // 512 KiB of UTF-16
    bool isTextEmpty() const;

    QString selectedText() const;
    // Replaces the selection as one undoable edit, raising one change notification.
    void replaceSelection(const QString& text);

    int selectionStart() const;
    int selectionLength() const;
    // Selects `length` units from `start`; both are clamped to the text and a position inside a
    // CR LF pair moves to the line break's start.
    void setSelection(int start, int length);

    // CR LF offset of a document position, and back.
    int offsetOfPosition(int position) const;
    int positionOfOffset(int offset) const;

signals:
    // Once for every change of the text, by typing or by code.
    void changed();
    void mouseReleased(Qt::MouseButton button, QPoint globalPosition);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Puts `text` into the empty document, taking it in from its end and leaving it empty.
    void takeIn(QString& text);
    void announce();
    void replaceAnnounced(const QTextCursor& cursor, const QString& text);
    // Runs `edit`, announcing a change when the edit raised none.
    void announced(const std::function<void()>& edit);
    void showSelectionHighlight(bool shown);
    // Puts the commit string of `event` in place of the range the event names, measured from the
    // caret as the input method was told it and kept inside the surrounding text it was told, or
    // in place of the selection where the event names none. One undoable edit, or part of the
    // previous one where `joinPrevious`; none where nothing changes. Returns the caret after the
    // edit, at the commit string's end.
    QTextCursor applyCommit(const QInputMethodEvent& event, bool joinPrevious);

    // How many changes had been announced when a composition that took the place of text began
    // (a reconversion, or typing over a selection), while it goes on: a change since ends it.
    // -1 when none goes on. Not the document's revision(), which a caret move also counts.
    int replacingCompositionChanges_ = -1;
    int announcements_ = 0; // how many times changed() has been emitted
};

} // namespace harunami
