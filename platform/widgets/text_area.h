#pragma once

#include "platform/widgets/text_view.h"

#include <QString>

namespace harunami {

// The one document of the main window, presented the way the program reads it: every line
// break as CR LF, whatever made it, and selections in UTF-16 code units of that CR LF text
// (a line break counts 2). Internally each line break is one block break of the document;
// line separators (Shift+Enter, U+2028 in pasted text) become block breaks on the way in.
class TextArea : public TextView {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

    QString text() const;
    // Replaces the whole text as one undoable edit, raising one change notification.
    void setText(const QString& text);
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
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void announce();
    void replaceAnnounced(const QTextCursor& cursor, const QString& text);
    void showSelectionHighlight(bool shown);

    // How many changes had been announced when a composition that took the place of text began
    // (a reconversion, or typing over a selection), while it goes on: a change since ends it.
    // -1 when none goes on. Not the document's revision(), which a caret move also counts.
    int replacingCompositionChanges_ = -1;
    int announcements_ = 0; // how many times changed() has been emitted
};

// Text as the document stores it: U+2028 line separators turned into line feeds.
QString documentForm(const QString& text);

} // namespace harunami
