#pragma once

#include "platform/text_view/private/undo_steps.h"

#include <QInputMethodEvent>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMimeData;
class QTextDocument;

namespace harunami {

class LineTable;
class TextView;
class ViewLines;

// An input method's composition as the view shows it at the caret.
struct Composition {
    struct Format {
        int start = 0;
        int length = 0;
        QTextCharFormat format;
    };
    int position = 0; // document position the composition stands at
    QString text;
    int caret = 0; // inside `text`
    bool caretShown = true;
    QList<Format> formats;
};

// What a TextView does with its text, as QWidgetTextControl does it for QPlainTextEdit: the
// cursor, the edit commands and their undo steps, the keys, the input method, mime data and
// drag and drop. The view paints, scrolls and hands its events here; the control reaches back
// to the view for what it shows (the viewport, the caret's blink, scrolling to the caret) and for
// the mime data hooks a subclass of the view may override.
class TextControl {
public:
    TextControl(TextView& view, QTextDocument* document, const std::unique_ptr<LineTable>& lines,
                const std::unique_ptr<ViewLines>& geometry);

    // Text and the caret.
    void insertText(QTextCursor& cursor, const QString& text) const;
    QString readBack(int from, QString units) const;
    void joinChangesToLastStep(bool join);
    void moveCursorTo(const QTextCursor& cursor, bool keepWantedX = false);
    void moveCursor(int position, QTextCursor::MoveMode mode, bool keepWantedX = false);
    int lineMovePosition(int direction) const;

    // Commands.
    void undo();
    void redo();
    void undoOrRedo(bool undoing);
    // `firstChange`: where the edit changes the text first, when UndoSteps cannot tell.
    template <typename Change>
    void edit(UndoSteps::Kind kind, Change&& change, int firstChange = -1);
    void copy();
    void cut();
    void paste();
    void pasteFrom(const QMimeData* source);
    void selectAll();
    void clear();
    void copyToSelectionClipboard();
    // The view's own mime data, which its overridable hooks give by default.
    QMimeData* createMimeDataFromSelection() const;
    bool canInsertFromMimeData(const QMimeData* source) const;
    void insertFromMimeData(const QMimeData* source);

    // Keys.
    void keyPressEvent(QKeyEvent* event);
    bool handleNavigation(QKeyEvent* event);
    bool handleEditing(QKeyEvent* event);

    // The input method.
    bool composing() const { return !composition_.text.isEmpty(); }
    void clearComposition();
    void showComposition(const QInputMethodEvent& event);
    void inputMethodEvent(QInputMethodEvent* event);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    // How much text Qt's editor tells an input method before and after the caret at least.
    static constexpr int kTextAroundCursor = 1024;
    QString textBeforeCursor(int atLeast) const;
    QString textAfterCursor(int atLeast) const;

    // Dragging and dropping.
    void startDrag();
    void dragEnterEvent(QDragEnterEvent* event);
    void dragMoveEvent(QDragMoveEvent* event);
    void dragLeaveEvent();
    void dropEvent(QDropEvent* event);

    // The view reaches these as QPlainTextEdit reaches its control's private data.
    QTextCursor cursor_;
    Composition composition_;
    // The caret as the last input method event left it, kept as Qt's editor keeps it after the
    // composition ends some other way (a new text, a click): a caret the input method hid, or
    // one inside a composition no longer there, is drawn nowhere until the next event.
    int inputMethodCaret_ = 0;
    bool inputMethodCaretShown_ = true;
    UndoSteps steps_;
    // The x that Up and Down keep: taken when the caret is placed, as a QTextCursor takes it;
    // 0 in a new text, as in a new QTextCursor, whatever the paragraph's direction.
    qreal wantedX_ = 0;
    bool editing_ = false; // inside edit()
    // Inside the edit of an input method event, which Qt's editor ends with the composition shown.
    bool composingEdit_ = false;
    bool keepsEveryCharacter_ = false;

private:
    // What the control asks of its view.
    QWidget* viewport() const;
    void ensureCursorVisible();
    void updateMicroFocus();

    TextView& view_;
    QTextDocument* document_;
    const std::unique_ptr<LineTable>& lines_;
    const std::unique_ptr<ViewLines>& geometry_;
};

} // namespace harunami
