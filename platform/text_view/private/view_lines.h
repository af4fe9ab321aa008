#pragma once

#include "platform/text_view/private/line_table.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QTextBlock>

#include <optional>
#include <utility>

class QTextDocument;
class QWidget;

namespace harunami {

// A wrapped line of the view: the paragraph and the line's index in it.
struct ViewLine {
    QTextBlock block;
    int index = 0;
    friend bool operator==(const ViewLine& a, const ViewLine& b) {
        return a.block == b.block && a.index == b.index;
    }
};

// Where the wrapped lines of a document stand in a viewport, scrolled as Qt's
// plain-text editor scrolls: by whole lines from a top line, with the document's margin above
// the first one and whatever part of a pixel earlier scrolling left over. Positions are document
// positions; a caret inside a composition stands where the composition's caret does.
class ViewLines {
public:
    ViewLines(const QTextDocument& document, const LineTable& lines, const QWidget& viewport);

    // Where the caret stands inside the composition, when there is one.
    void setCompositionCaret(int caret) { compositionCaret_ = caret; }

    // Paragraph positions as laid out (the composition counted in) and back.
    int displayPosition(const QTextBlock& block, int position, bool caret) const;
    int documentPosition(const QTextBlock& block, int displayed) const;

    ViewLine lineOf(int position, bool caret) const;
    // The same for a character, where the lines before it are far from wrapped wrapping the
    // lines around it provisionally instead (see LineTable::lineIndexNear).
    ViewLine lineNear(int position) const;
    ViewLine nextLine(const ViewLine& line) const;     // block invalid past the last line
    ViewLine previousLine(const ViewLine& line) const; // block invalid before the first line
    // Where `line` starts in the laid-out paragraph, as a position (the composition counted
    // in), and as a document position: a line begun inside the composition at the
    // composition's place.
    int lineStart(const ViewLine& line) const;
    int firstPosition(const ViewLine& line) const;
    // Where End takes the caret: before the space a line wraps at, as in Qt's editors.
    int lineEndPosition(const ViewLine& line) const;
    TextLine lineAt(int position) const;
    QList<TextLine> allLines() const;

    // The view's scrolling.
    ViewLine topLine() const;
    qreal verticalOffset() const;
    // Puts `line` at the top as a scroll bar would, keeping the part of a pixel Qt's editor
    // keeps; false when it is there already.
    bool scrollTo(const ViewLine& line);
    // The same from an offset given by the caller (a top line a rewrap took away).
    void scrollFrom(qreal offset, const ViewLine& line);
    // Whether `position` and the top stand far apart in one long paragraph, both far past the
    // lines known there (see LineTable::standApart).
    bool standsApartFromTheTop(int position) const;
    // Brings the line of `position`, standing apart from the top, into view as a scroll from
    // the top would: at the top, or at the bottom where `atTheBottom`. The top goes onto the
    // lines wrapped there before anything else is asked, since finding it again where it was
    // would wrap those lines anew in place of these.
    void jumpTo(int position, bool atTheBottom);
    // The same for `line` put at the top, as the scroll bar's thumb puts it, where that line
    // lies far from every line its paragraph has wrapped; false, with nothing done, elsewhere.
    bool jumpToLine(const ViewLine& line);
    // Where the top is provisional, holds it to show the line of `position` at the top, or at
    // the bottom where `atTheBottom`, once the lines there are exact (as they would have been
    // for Qt's editor), until the next scroll or change.
    void holdJump(int position, bool atTheBottom);
    // Puts `line` at the top with nothing else changed, as a change leaves the top line index.
    void placeTop(const ViewLine& line);
    // The same scrolled by `fracture` besides, as a view that kept both.
    void placeTop(const ViewLine& line, qreal fracture);
    // Scrolls to `line` as Qt's editor scrolls from a top it names `named`, scrolled by
    // `fracture` besides, where the paragraph may no longer have that line.
    void scrollFromNamed(const ViewLine& named, qreal fracture, const ViewLine& line);
    // The document position of the first character shown: of the top line's start, or the
    // one held on a provisional top line.
    int topPosition() const;
    // Holds `position`, a character on the top line, at the top while that line is
    // provisional, so that the line holding it is the top one once the lines are exact.
    void holdTopAt(int position);
    // A top line and the part of a pixel a view is scrolled by besides.
    struct ScrolledTop {
        ViewLine line;
        qreal fracture = 0;
    };
    // Holds a view on the last page of provisional lines on the last page, whatever the lines
    // become, until the next scroll or change: scrolled there as Qt's editor scrolls from the
    // top it names, `qt`, once its lines are exact (none after a jump, which keeps the part of
    // a pixel its own scroll left). Where Qt's editor keeps `qt`'s line index through the
    // rewrap (`keepsIndex`: the scroll bar shown or hidden by an edit), the view goes to that
    // line instead once the lines are exact, if it stands above the last page.
    void holdAtTheEnd(const std::optional<ScrolledTop>& qt, bool keepsIndex = false);
    void reset();
    qreal fracture() const;
    // The top Qt's editor still names after a rewrap through which the view kept another line
    // at the top: the next scroll, when the scroll bar takes the view to a line Qt's editor
    // goes to as well, is measured from there. Good until that scroll, a change or
    // forgetQtTop(), and kept through further rewraps, which Qt's editor makes from it.
    void keepQtTop(const ScrolledTop& top) { qtTop_ = top; }
    const std::optional<ScrolledTop>& qtTop() const { return qtTop_; }
    void forgetQtTop() { qtTop_.reset(); }
    // The top moves with the text, and where its paragraph number is still a paragraph, the
    // top is then put back on the line Qt's editor keeps naming through a change: that number's
    // paragraph, at the top line's index in it, once settleTop() is called after the lines are
    // told of the change. When the paragraph no longer has a line at that index, the top is put
    // on its last line and the line as Qt's editor still names it is returned, for
    // lineOffset() to measure. A provisional top line's index is a guess: there the view keeps
    // its first character instead.
    void noteChange(int from, int removed, int added);
    std::optional<ViewLine> settleTop();
    // Whether a change since the last call left the top's paragraph number naming no paragraph.
    bool takeTopNameGone() { return std::exchange(topNameGone_, false); }

    // How far below the top line's paragraph's top `line` begins, and where in the view.
    qreal contentY(const ViewLine& line) const;
    qreal lineY(const ViewLine& line) const;
    // The offset of the view with `top` as its top line, by Qt's editor's reckoning: a line
    // past its paragraph's lines counts as the paragraph's top, or the line before it when
    // that one is there.
    qreal lineOffset(const ViewLine& top) const;
    qreal naturalHeight(const ViewLine& line) const;

    qreal caretX(int position, bool caret) const;
    // The x of `position` measured on `line`, which need not hold it.
    qreal xOnLine(const ViewLine& line, int position) const;
    // The caret's rectangle in the view, rounded where Qt's editor rounds it.
    QRect caretRect(int position, bool caret) const;
    // The same unrounded, as Qt's editor tells it to an input method.
    QRectF exactCaretRect(int position, bool caret) const;
    // The same as the input method is told it: for a caret that stands apart from the top (see
    // standsApartFromTheTop), a line's height just past the view's edge on the caret's side.
    QRectF inputMethodCaretRect(int position, bool caret) const;
    // The same where the caret stands on a line the view shows, else an empty rectangle:
    // found among the lines shown, so that it costs the same in any text and lays nothing out.
    QRect caretRectInView(int position, bool caret) const;
    // Whether a caret at `position` is drawn on `line`: the line after a wrap point for a caret
    // on one.
    bool holdsCaret(const ViewLine& line, int position, bool caret) const;
    // The caret position a point of the viewport hits, as Qt's editor hits it: above the first
    // line the start, below the last line the end.
    int positionAt(const QPointF& point) const;
    // A point of a mouse or drag event as Qt's editor hit-tests it: rounded to a whole pixel,
    // moved into the text by the scroll offset and rounded again (its control maps the event's
    // point to a QPoint), so that the part of a pixel scrolled decides which line a point at a
    // line's edge is on. In viewport coordinates again.
    QPointF mousePoint(const QPointF& viewportPoint) const;
    // The same as a paragraph position of the laid-out text, the composition counted in.
    struct DisplayPoint {
        QTextBlock block;
        int displayed = 0;
    };
    DisplayPoint displayPointAt(const QPointF& point) const;
    // The caret position nearest to `x` on `line`.
    int positionOnLine(const ViewLine& line, qreal x) const;
    // The top line that shows `line` as the last whole line of the view.
    ViewLine topShowingAtTheBottom(const ViewLine& line) const;
    // How many lines of the last paragraphs fill the view, as Qt's editor counts them for its
    // scroll bar; -1 while a long last paragraph is not wrapped to its end.
    int linesShownAtTheEnd() const;
    // Just after a rewrap Qt's editor has laid out only the paragraphs its scroll bar measures
    // for the last page, and counts each paragraph above them as one line: the highest value
    // its bar then takes, and the line that value names in that count. None where that count
    // is the real one, or where a long last paragraph is not wrapped to its end.
    struct NumberedLine {
        int number = 0;
        ViewLine line;
    };
    std::optional<NumberedLine> barReachCountingUpperParagraphsAsOne() const;

private:
    template <typename IndexOf>
    ViewLine lineHolding(int position, bool caret, IndexOf&& indexOf) const;
    bool isFirstLine(const ViewLine& line) const;
    // How far below the top of `top`, a paragraph, `line` begins, walking as contentY() walks.
    qreal contentYFrom(const QTextBlock& top, const ViewLine& line) const;
    // The part of a pixel Qt's editor is left scrolled by when it scrolls from `from` to `line`.
    qreal fractureScrolling(const ScrolledTop& from, const ViewLine& line) const;
    // The top line of the last page where a last paragraph taller than `room` is known to its
    // end (whole, or provisionally), laying nothing more out.
    std::optional<ViewLine> lastPageTop(qreal room) const;
    // The room linesShownAtTheEnd() counts lines in.
    qreal roomInView() const;
    // The caret's rectangle from the top of the top line's paragraph.
    QRectF caretRectInContent(int position, bool caret) const;

    const QTextDocument& document_;
    const LineTable& lines_;
    const QWidget& viewport_;
    int compositionCaret_ = 0;
    mutable int top_ = 0; // document position of the first line in view
    // The index in its paragraph of the top line as last placed or found by topLine(), good
    // until the next change.
    mutable int topIndex_ = 0;
    int keptTopIndex_ = -1; // the index settleTop() puts back, -1 for none
    bool topNameGone_ = false;
    // See holdAtTheEnd(); topLine() is then the last page's, until it lets go of the hold for
    // Qt's editor's line above that page.
    mutable bool heldAtTheEnd_ = false;
    // The top Qt's editor names while the view is held at the end by a rewrap; none for a jump.
    std::optional<ScrolledTop> heldFrom_;
    bool heldKeepsIndex_ = false; // whether Qt's editor keeps heldFrom_'s line index
    // Qt's editor's top where it keeps its line index above the exact last page `top`.
    std::optional<ScrolledTop> qtTopAbove(const ViewLine& top) const;
    // The room of the view it was held at the end in: a resize rewraps from the page it held.
    qreal heldRoom_ = 0;
    std::optional<ScrolledTop> qtTop_; // see keepQtTop()
    // The place a jump brought into view among provisional lines, and whether at the bottom:
    // once the top line is exact it is put where that jump would have put it among exact
    // lines, unless a scroll or change came first.
    struct Jump {
        int position = 0;
        bool atTheBottom = false;
    };
    mutable std::optional<Jump> heldJump_;
    // The part of a pixel the view is scrolled by besides whole lines.
    mutable qreal fracture_ = 0;
    // While the line above the top is provisional, the part of a pixel of the offset the last
    // scroll left, and whether it scrolled down. Qt's editor scrolls by whole pixels, so that
    // its offset keeps its part of a pixel; lines wrapped there anew, or exact at last, have
    // other heights, and settleFracture() puts the part of a pixel back.
    mutable std::optional<qreal> heldOffsetFraction_;
    bool heldScrolledDown_ = false;
    void settleFracture(const ViewLine& top) const;
    // The top line's paragraph number as of the last scroll, which Qt's editor keeps through
    // changes: a change that leaves no paragraph of that number scrolls by whole pixels.
    mutable int topNumber_ = 0;
};

} // namespace harunami
