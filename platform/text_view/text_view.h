#pragma once

#include "platform/text_view/private/line_table.h"
#include "platform/text_view/private/undo_steps.h"
#include "platform/text_view/private/view_lines.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QInputMethodEvent>
#include <QPoint>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>

#include <memory>
#include <optional>

class QMimeData;
class QTextDocument;

namespace harunami {

class IdleWrapping;

// A plain-text editor over one QTextDocument that wraps at its width exactly as Qt's plain-text
// editor does, line for line, but lays out only the lines it shows or measures: a change in a
// paragraph of a million characters rewraps that paragraph from the changed line on, until its
// old line starts line up again or the view is filled, instead of shaping the whole paragraph
// again as Qt's layout does on every key.
//
// Positions are document positions (a block break counts one), as in QTextCursor.
class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    QTextDocument* document() const { return document_; }
    QTextCursor textCursor() const { return cursor_; }
    void setTextCursor(const QTextCursor& cursor);

    // Replaces the text, leaving nothing to undo, with the caret at the start.
    void setPlainText(const QString& text);
    QString toPlainText() const;

    // The caret's rectangle in viewport coordinates, as Qt's editor gives it.
    QRect cursorRect() const;
    QRect cursorRect(const QTextCursor& cursor) const;
    // The same for a cursor at `position`, without making one (QTextCursor measures itself in
    // Qt's layout of the whole paragraph wherever it is put).
    QRect cursorRect(int position) const;
    // The nearest caret position to a point of the viewport.
    QTextCursor cursorForPosition(const QPoint& viewportPoint) const;
    int positionAt(const QPoint& viewportPoint) const;
    void ensureCursorVisible();

    // The wrapped line that holds `position`, laid out as far as needed: the same line a caret
    // at `position` is drawn on.
    TextLine lineAt(int position) const;
    // The wrapped line of `block` that holds `index`, a position in the paragraph as laid out
    // (the composition counted in), as Qt's layout answers for it; `last` when no line of the
    // paragraph follows it.
    struct LaidOutLine {
        TextLine line;
        bool last = true;
    };
    LaidOutLine laidOutLineAt(const QTextBlock& block, int index) const;
    // Every wrapped line of the document in order, each paragraph laid out whole: for whoever
    // needs all of them (a comparison with another layout).
    QList<TextLine> allLines() const;
    // Whether what the line table holds for every paragraph keeps the table's invariant; lays
    // nothing out, for checks between steps.
    bool lineTableHoldsItsInvariant() const;

    // The document's units from position `from` on as a writer reads them. The view holds the
    // text as it is; a text area that keeps some characters as stand-ins reads them back here.
    virtual QString readBack(int /*from*/, QString units) const { return units; }

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void clear();

signals:
    void textChanged();

protected:
    virtual QMimeData* createMimeDataFromSelection() const;
    virtual bool canInsertFromMimeData(const QMimeData* source) const;
    virtual void insertFromMimeData(const QMimeData* source);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    bool focusNextPrevChild(bool next) override;

    // Shows an input method's composition at the caret; changes no text.
    void showComposition(const QInputMethodEvent& event);
    void clearComposition();
    bool composing() const { return !composition_.text.isEmpty(); }
    // While set, an edit made by other means than the view's own goes into the last undo step.
    void joinChangesToLastStep(bool join) { steps_.joinChanges(join); }

private:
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
    // How much text Qt's editor tells an input method before and after the caret at least.
    static constexpr int kTextAroundCursor = 1024;
    QString textBeforeCursor(int atLeast) const;
    QString textAfterCursor(int atLeast) const;
    int visibleLineCount() const;
    void setTop(const ViewLine& line);
    void scrollTo(const ViewLine& line);
    void updateScrollBar();
    void updateScrollBarIfDue();
    template <typename Rewrap> void rewrapKeepingTopCharacter(Rewrap&& rewrap);
    // After a rewrap, the view goes where Qt's editor goes with `named` as its top line, which
    // the paragraph may no longer have.
    void settleOn(const ViewLine& named);
    // The line a scroll bar value names.
    ViewLine lineNumbered(int number) const;
    void scrollAfterNewText(int topNumber, int topIndex, bool paragraphsBefore, qreal fracture);

    void documentChanged(int from, int removed, int added);
    QList<QTextLayout::FormatRange> formatsOf(const QTextBlock& block, int offset) const;
    QRect changedArea(const QTextBlock& block, int from) const;
    void paintLines(QPaintEvent* event);
    QRect caretArea() const;
    void moveCursorTo(const QTextCursor& cursor, bool keepWantedX = false);
    void moveCursor(int position, QTextCursor::MoveMode mode, bool keepWantedX = false);
    bool handleNavigation(QKeyEvent* event);
    bool handleEditing(QKeyEvent* event);
    // `firstChange`: where the edit changes the text first, when UndoSteps cannot tell.
    template <typename Change>
    void edit(UndoSteps::Kind kind, Change&& change, int firstChange = -1);
    void undoOrRedo(bool undoing);
    int lineMovePosition(int direction) const;
    void pageBy(int direction, QTextCursor::MoveMode mode);
    // Scrolls a page as Qt's editor does; at an end of the text, the height on screen the caret
    // is to go to instead.
    std::optional<qreal> scrollByPage(int direction);
    void restartBlinking();
    void startDrag();
    // The mouse, as Qt's editor handles it.
    void endCompositionByMouse();
    int compositionOffsetAt(const QPointF& point) const; // -1 off the composition
    // What Qt's hit test gives for a point: its paragraph's position and its place in the
    // paragraph as laid out, the composition counted in.
    int laidOutPositionAt(const QPointF& point) const;
    void placeByMouse(int position, QTextCursor::MoveMode mode);
    void selectByMouse(int anchor, int position);
    void restoreClicked(const QTextCursor& clicked, qreal wantedX);
    void extendByParagraphs(int position);
    void extendByWords(int position, qreal x);
    void dragSelectionTo(const QPointF& point);
    void autoScroll();
    void copyToSelectionClipboard();
    void pasteFrom(const QMimeData* source);

    QTextDocument* document_;
    std::unique_ptr<LineTable> lines_;
    std::unique_ptr<ViewLines> geometry_;
    std::unique_ptr<IdleWrapping> idleWrapping_;
    QTextCursor cursor_;
    int blockCount_ = 1;
    Composition composition_;
    UndoSteps steps_;
    QBasicTimer blinkTimer_;
    QBasicTimer autoScrollTimer_;
    QBasicTimer tripleClickTimer_;
    QPoint tripleClickPoint_;
    bool caretShown_ = true;
    // The x that Up and Down keep: taken when the caret is placed, as a QTextCursor takes it;
    // 0 in a new text, as in a new QTextCursor, whatever the paragraph's direction.
    qreal wantedX_ = 0;
    // The caret's height on screen that a run of Page Up and Page Down keeps; dropped when the
    // caret moves otherwise or the text changes.
    qreal pageCaretY_ = 0;
    bool pageCaretYKept_ = false;
    int dropPosition_ = -1;                 // where a drag over the view would drop, -1 when none
    std::optional<QPoint> dragScrollPoint_; // where a drag over the view stands, for autoscroll
    QPoint pressPoint_; // where the left button went down, for a drag of the selection
    bool mayDragSelection_ = false;
    bool settingScrollBar_ = false;
    bool painting_ = false;
    bool scrollBarUpdateDue_ = false; // the lines counted changed since the bar was set
    bool editing_ = false;            // inside edit()
    bool changed_ = false;            // the text changed since textChanged was last emitted
    bool selectingByMouse_ = false;   // the left button went down on the text and is not up yet
    // The word a double click selected and the paragraph a triple click did, which a drag or a
    // shift-click extends by words or by paragraphs; null when the caret was placed since. They
    // move with edits, as Qt's editor's do.
    QTextCursor clickedWord_;
    QTextCursor clickedParagraph_;
    // The x that Up and Down kept when each was selected: restoring one restores it too, as a
    // QTextCursor keeps its x, even where a font change since would put the caret elsewhere.
    qreal clickedWordX_ = 0;
    qreal clickedParagraphX_ = 0;
};

} // namespace harunami
