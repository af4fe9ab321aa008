#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QInputMethodEvent>
#include <QPoint>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <optional>

class QMimeData;

namespace harunami {

class IdleWrapping;
class LineTable;
class TextControl;
class ViewLines;
struct Composition;
struct ViewLine;

// One wrapped line: its first position and how many positions it holds, not counting the
// paragraph's break. In the paragraph that holds a composition, positions after the
// composition's place count its characters in, as Qt's layout counts them.
struct TextLine {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// QTextCursor measures the caret's x in Qt's own layout of the caret's paragraph after every
// move and edit; with the view's lines kept elsewhere that layout is empty, and measuring it
// itemizes the whole paragraph only to find no line: 50 ms a move at 10^6 characters. Inside an
// edit block it leaves the x unmeasured, so every cursor operation on a view's document runs
// inside one of these. The view keeps the x that Up and Down need itself.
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
    // Whether what is not shown may still be waiting to be wrapped while the writer pauses, or
    // the scroll bar to be measured for what was.
    bool isWrappingWhenIdle() const;

    // Whether the view keeps every character as it came in, which Qt's editor does not: a
    // QTextDocument splits inserted text at U+2029, U+FDD0 and U+FDD1 (its block break and frame
    // marks), and the view then holds each of them by a stand-in of one unit, so that document
    // positions stay one to one with the text's units. It also tells an input method only a
    // bounded stretch around the caret, where Qt tells the caret's whole paragraph: Mozc composes
    // nothing when told a paragraph of some 45,000 characters. Off, the view is Qt's editor.
    void setKeepsEveryCharacter(bool keeps);
    bool keepsEveryCharacter() const;
    // Inserts `text` at `cursor` in place of its selection as QTextCursor::insertText does (CR,
    // LF and CR LF become block breaks), keeping every character where the view does. Run it
    // inside an UnmeasuredCursor.
    void insertText(QTextCursor& cursor, const QString& text) const;
    // The document's units from position `from` on as a writer reads them: each stand-in read as
    // the character it stands for.
    QString readBack(int from, QString units) const;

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
    bool viewportEvent(QEvent* event) override;

    // Shows an input method's composition at the caret; changes no text.
    void showComposition(const QInputMethodEvent& event);
    void clearComposition();
    bool composing() const;
    // While set, an edit made by other means than the view's own goes into the last undo step.
    void joinChangesToLastStep(bool join);

private:
    // The control reaches back for what the view shows, as QWidgetTextControl reaches its
    // QPlainTextEdit.
    friend class TextControl;

    int visibleLineCount() const;
    void setTop(const ViewLine& line);
    void scrollTo(const ViewLine& line);
    // Whether the scroll bar's range and page are measured again, or kept as they are and only
    // its value follows the view.
    enum class BarRange { Measured, Kept };
    void updateScrollBar(BarRange range = BarRange::Measured);
    void updateScrollBarIfDue();
    // What a rewrap keeps at the top: the first character shown, through the writer's own resize
    // or font change (a kept difference), or as Qt's editor the top line's index.
    enum class TopKept { Character, LineIndex };
    template <typename Rewrap>
    void rewrapKeepingTopCharacter(Rewrap&& rewrap, BarRange range,
                                   TopKept kept = TopKept::Character);
    // A rewrap for the writer's own resize or font change, which keeps the top character, and
    // so does the scroll bar shown or hidden after it.
    template <typename Rewrap> void rewrapByWriter(Rewrap&& rewrap, BarRange range);
    // After a rewrap, the view goes where Qt's editor goes with `named` as its top line, which
    // the paragraph may no longer have.
    void settleOn(const ViewLine& named, BarRange range);
    // Keeps the top Qt's editor names after a rewrap that left the view on another line (see
    // ViewLines::keepQtTop) until what follows the rewrap is done.
    void keepQtTopApart(const ViewLine& named, qreal fracture, const ViewLine& qtLine);
    void settleAfterChange();
    // The line a scroll bar value names.
    ViewLine lineNumbered(int number) const;
    void scrollAfterNewText(int topNumber, int topIndex, qreal fracture);

    void documentChanged(int from, int removed, int added);
    QList<QTextLayout::FormatRange> formatsOf(const QTextBlock& block, int offset) const;
    QRect changedArea(const QTextBlock& block, int from) const;
    void paintLines(QPaintEvent* event);
    // Where the caret is drawn: at the cursor, or the composition's caret while one stands.
    int drawnCaretPosition() const;
    QRect caretArea() const;
    void moveCursorTo(const QTextCursor& cursor, bool keepWantedX = false);
    void pageBy(int direction, QTextCursor::MoveMode mode);
    // Scrolls a page as Qt's editor does; at an end of the text, the height on screen the caret
    // is to go to instead.
    std::optional<qreal> scrollByPage(int direction);
    void restartBlinking();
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

    QTextDocument* document_;
    std::unique_ptr<LineTable> lines_;
    std::unique_ptr<ViewLines> geometry_;
    std::unique_ptr<IdleWrapping> idleWrapping_;
    std::unique_ptr<TextControl> control_;
    // The control's cursor, composition and the x that Up and Down keep, which the view draws,
    // measures and sets by the mouse.
    QTextCursor& cursor_;
    Composition& composition_;
    qreal& wantedX_;
    int blockCount_ = 1;
    QBasicTimer blinkTimer_;
    QBasicTimer autoScrollTimer_;
    QBasicTimer tripleClickTimer_;
    QPoint tripleClickPoint_;
    bool caretShown_ = true;
    // The caret's height on screen that a run of Page Up and Page Down keeps; dropped when the
    // caret moves otherwise or the text changes.
    qreal pageCaretY_ = 0;
    bool pageCaretYKept_ = false;
    int dropPosition_ = -1;                 // where a drag over the view would drop, -1 when none
    std::optional<QPoint> dragScrollPoint_; // where a drag over the view stands, for autoscroll
    QPoint pressPoint_; // where the left button went down, for a drag of the selection
    bool mayDragSelection_ = false;
    bool settingScrollBar_ = false;
    QSize sizeAtLastResize_;       // the widget's size at the viewport's last resize
    int writerRewrapsPending_ = 0; // rewraps by the writer whose bar may still show or hide
    bool painting_ = false;
    bool scrollBarUpdateDue_ = false;    // the document's size changed since the bar was set
    bool scrollBarUpdatePosted_ = false; // a call to set it is posted and has not run yet
    bool changed_ = false;               // the text changed since textChanged was last emitted
    bool selectingByMouse_ = false;      // the left button went down on the text and is not up yet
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
