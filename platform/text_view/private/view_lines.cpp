#include "platform/text_view/private/view_lines.h"

#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace harunami {

ViewLines::ViewLines(const QTextDocument& document, const LineTable& lines, const QWidget& viewport)
    : document_(document), lines_(lines), viewport_(viewport) {}

// ---- Positions and lines ----

int ViewLines::displayPosition(const QTextBlock& block, int position, bool caret) const {
    const int inBlock = position - block.position();
    const int composed = lines_.compositionPosition();
    if (composed < 0 || !block.contains(composed)) {
        return inBlock;
    }
    const int at = composed - block.position();
    if (inBlock > at) {
        // Qt's editor measures a caret past a composition whose own caret stands at its start
        // as if the composition were not there (QWidgetTextControlPrivate::rectForPosition).
        return caret && compositionCaret_ == 0 ? inBlock : inBlock + lines_.compositionLength();
    }
    return inBlock == at && caret ? at + compositionCaret_ : inBlock;
}

int ViewLines::documentPosition(const QTextBlock& block, int displayed) const {
    const int composed = lines_.compositionPosition();
    if (composed >= 0 && block.contains(composed)) {
        const int at = composed - block.position();
        if (displayed > at) {
            displayed = std::max(at, displayed - lines_.compositionLength());
        }
    }
    return block.position() + std::clamp(displayed, 0, block.length() - 1);
}

ViewLine ViewLines::lineOf(int position, bool caret) const {
    return lineHolding(position, caret, [this](const QTextBlock& block, int displayed) {
        return lines_.lineIndexAt(block, displayed);
    });
}

ViewLine ViewLines::lineNear(int position) const {
    return lineHolding(position, false, [this](const QTextBlock& block, int displayed) {
        return lines_.lineIndexNear(block, displayed);
    });
}

template <typename IndexOf>
ViewLine ViewLines::lineHolding(int position, bool caret, IndexOf&& indexOf) const {
    // A position outside the document is taken as its nearest end: the line table keeps its
    // lines on the blocks, and a block that does not exist cannot hold them.
    position = std::clamp(position, 0, document_.characterCount() - 1);
    const QTextBlock block = document_.findBlock(position);
    const int displayed = displayPosition(block, position, caret);
    if (displayed == 0) {
        // A paragraph's start is on its first line: found without laying the paragraph out, as
        // Qt's editor names a top line, so that what its layout keeps of the paragraphs' widths
        // comes from the same layouts.
        return {block, 0};
    }
    return {block, indexOf(block, displayed)};
}

ViewLine ViewLines::nextLine(const ViewLine& line) const {
    if (lines_.hasLine(line.block, line.index + 1)) {
        return {line.block, line.index + 1};
    }
    return {line.block.next(), 0};
}

ViewLine ViewLines::previousLine(const ViewLine& line) const {
    if (line.index > 0) {
        return {line.block, line.index - 1};
    }
    const QTextBlock before = line.block.previous();
    if (!before.isValid()) {
        return {QTextBlock(), 0};
    }
    return {before, lines_.completeLineCount(before) - 1};
}

int ViewLines::lineStart(const ViewLine& line) const {
    return lines_.line(line.block, line.index).start;
}

int ViewLines::firstPosition(const ViewLine& line) const {
    return documentPosition(line.block, lineStart(line) - line.block.position());
}

int ViewLines::lineEndPosition(const ViewLine& line) const {
    const TextLine range = lines_.line(line.block, line.index);
    int end = range.start + range.length - line.block.position();
    const bool lastOfParagraph = !lines_.hasLine(line.block, line.index + 1);
    if (!lastOfParagraph && range.length > 0 &&
        document_.characterAt(documentPosition(line.block, end - 1)).isSpace()) {
        --end;
    }
    return documentPosition(line.block, end);
}

TextLine ViewLines::lineAt(int position) const {
    const ViewLine line = lineOf(position, false);
    return lines_.line(line.block, line.index);
}

QList<TextLine> ViewLines::allLines() const {
    QList<TextLine> all;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const int count = lines_.completeLineCount(block);
        for (int i = 0; i < count; ++i) {
            all.append(lines_.line(block, i));
        }
    }
    return all;
}

// ---- Scrolling ----

ViewLine ViewLines::topLine() const {
    if (heldAtTheEnd_) {
        if (const std::optional<ViewLine> top = lastPageTop(heldRoom_)) {
            const std::optional<ScrolledTop> qt = qtTopAbove(*top);
            if (!qt) {
                topIndex_ = top->index;
                return *top;
            }
            // The lines are exact: the view stands where Qt's editor kept its top, the hold
            // done with.
            heldAtTheEnd_ = false;
            heldOffsetFraction_.reset();
            top_ = firstPosition(qt->line);
            topNumber_ = qt->line.block.blockNumber();
            fracture_ = qt->fracture;
        }
    }
    ViewLine top = lineOf(std::min(top_, document_.characterCount() - 1), false);
    if (heldJump_ && !lines_.isProvisional(top.block, top.index)) {
        const Jump jump = *std::exchange(heldJump_, std::nullopt);
        const ViewLine line = lineOf(jump.position, false);
        top = jump.atTheBottom ? topShowingAtTheBottom(line) : line;
        top_ = firstPosition(top);
    }
    topIndex_ = top.index;
    return top;
}

int ViewLines::topPosition() const {
    const ViewLine top = topLine();
    if (top.index == 0) {
        return top.block.position(); // without laying the paragraph out, as lineOf() finds it
    }
    return lines_.isProvisional(top.block, top.index) ? top_ : firstPosition(top);
}

void ViewLines::holdTopAt(int position) {
    const ViewLine top = topLine();
    if (lines_.isProvisional(top.block, top.index) && lineOf(position, false) == top) {
        top_ = position;
    }
}

qreal ViewLines::roomInView() const {
    return viewport_.height() - 2 * lines_.documentMargin() - 1;
}

std::optional<ViewLine> ViewLines::lastPageTop(qreal room) const {
    // As linesShownAtTheEnd() counts them, for a last paragraph taller than the view.
    const QTextBlock last = document_.lastBlock();
    const int shown = lines_.lastLinesWithin(last, room);
    const int count = lines_.knownLineCount(last);
    if (shown < 0 || count < 0) {
        return std::nullopt;
    }
    return ViewLine{last, count - shown};
}

bool ViewLines::isFirstLine(const ViewLine& line) const {
    return line.index == 0 && line.block == document_.firstBlock();
}

qreal ViewLines::verticalOffset() const {
    return lineOffset(topLine()) + fracture();
}

qreal ViewLines::fracture() const {
    // Held at the end, as Qt's editor scrolled there once the lines are exact; before that the
    // lines' heights are guesses, and the part of a pixel stays as Qt's editor named it.
    // Held there by a jump, the part of a pixel its scroll left is put back as for any scroll.
    const ViewLine top = topLine();
    if (heldAtTheEnd_ && heldFrom_) {
        return lines_.isProvisional(top.block, top.index) ? fracture_
                                                          : fractureScrolling(*heldFrom_, top);
    }
    settleFracture(top);
    return fracture_;
}

void ViewLines::holdAtTheEnd(const std::optional<ScrolledTop>& qt, bool keepsIndex) {
    heldRoom_ = roomInView();
    heldAtTheEnd_ = lastPageTop(heldRoom_).has_value();
    heldFrom_ = qt;
    heldKeepsIndex_ = keepsIndex && qt.has_value();
}

std::optional<ViewLines::ScrolledTop> ViewLines::qtTopAbove(const ViewLine& top) const {
    if (!heldKeepsIndex_ || lines_.isProvisional(top.block, top.index)) {
        return std::nullopt;
    }
    // Exact lines are wrapped from the paragraph's start, so that a line above them is exact.
    const ScrolledTop& qt = *heldFrom_;
    const bool above = qt.line.block.blockNumber() < top.block.blockNumber() ||
                       (qt.line.block == top.block && qt.line.index < top.index);
    return above ? heldFrom_ : std::nullopt;
}

void ViewLines::settleFracture(const ViewLine& top) const {
    if (!heldOffsetFraction_) {
        return;
    }
    const qreal offset = lineOffset(top);
    qreal fracture = *heldOffsetFraction_ - (offset - std::floor(offset));
    fracture -= std::floor(fracture);
    fracture_ = heldScrolledDown_ && fracture > 0 ? fracture - 1 : fracture;
    if (top.index == 0 || !lines_.isProvisional(top.block, top.index - 1)) {
        heldOffsetFraction_.reset();
    }
}

qreal ViewLines::lineOffset(const ViewLine& top) const {
    // By lines, the document's margin above the first line, and the top line below the bottom
    // of the line above by that line's unrounded height.
    if (top.index == 0) {
        return isFirstLine(top) ? -lines_.documentMargin() : 0;
    }
    if (!lines_.hasLine(top.block, top.index - 1)) {
        return 0;
    }
    return lines_.lineTop(top.block, top.index - 1) + naturalHeight({top.block, top.index - 1});
}

bool ViewLines::scrollTo(const ViewLine& line) {
    if (const std::optional<ScrolledTop> qt = std::exchange(qtTop_, std::nullopt)) {
        // Qt's editor scrolls from the top it names, and not at all when it names `line`.
        if (qt->line == line) {
            placeTop(line, qt->fracture);
        } else {
            scrollFromNamed(qt->line, qt->fracture, line);
        }
        return true;
    }
    if (topLine() == line) {
        return false;
    }
    scrollFrom(verticalOffset(), line);
    return true;
}

namespace {
// Qt's editor scrolls the viewport by whole pixels and keeps the rest of the distance, which
// shifts what it draws by a part of a pixel from then on; a distance under a pixel is not
// scrolled and leaves nothing.
qreal fractureLeft(qreal distance) {
    const int pixels = int(distance);
    return pixels != 0 ? distance - pixels : 0;
}
} // namespace

void ViewLines::scrollFrom(qreal offset, const ViewLine& line) {
    fracture_ = fractureLeft(offset - contentY({line.block, 0}) - lineOffset(line));
    placeTop(line);
    if (line.index > 0 && lines_.isProvisional(line.block, line.index - 1)) {
        const qreal offset = lineOffset(line) + fracture_;
        heldOffsetFraction_ = offset - std::floor(offset);
        heldScrolledDown_ = fracture_ <= 0;
    }
}

bool ViewLines::standsApartFromTheTop(int position) const {
    position = std::clamp(position, 0, document_.characterCount() - 1);
    const QTextBlock block = document_.findBlock(position);
    const int top = topPosition();
    return block.contains(top) && lines_.standApart(block, displayPosition(block, position, false),
                                                    displayPosition(block, top, false));
}

void ViewLines::jumpTo(int position, bool atTheBottom) {
    const qreal offset = verticalOffset();
    const ViewLine line = lineOf(position, false);
    placeTop(line);
    const ViewLine top = atTheBottom ? topShowingAtTheBottom(line) : line;
    placeTop(top);
    scrollFrom(offset, top);
    holdJump(position, atTheBottom);
}

bool ViewLines::jumpToLine(const ViewLine& line) {
    if (!lines_.isFarLine(line.block, line.index)) {
        return false;
    }
    const qreal offset = verticalOffset();
    if (topLine().block == line.block) {
        placeTop(line);
    }
    scrollFrom(offset, line);
    return true;
}

void ViewLines::holdJump(int position, bool atTheBottom) {
    const ViewLine top = topLine();
    if (lines_.isProvisional(top.block, top.index)) {
        heldJump_ = Jump{position, atTheBottom};
    }
}

qreal ViewLines::fractureScrolling(const ScrolledTop& from, const ViewLine& line) const {
    if (from.line == line) {
        return from.fracture;
    }
    return fractureLeft(lineOffset(from.line) + from.fracture -
                        contentYFrom(from.line.block, {line.block, 0}) - lineOffset(line));
}

void ViewLines::placeTop(const ViewLine& line) {
    if (heldAtTheEnd_) {
        fracture_ = fracture(); // as the view stood
    }
    heldAtTheEnd_ = false;
    heldJump_.reset();
    heldOffsetFraction_.reset();
    top_ = firstPosition(line);
    topNumber_ = line.block.blockNumber();
    topIndex_ = line.index;
}

void ViewLines::placeTop(const ViewLine& line, qreal fracture) {
    placeTop(line);
    fracture_ = fracture;
}

void ViewLines::scrollFromNamed(const ViewLine& named, qreal fracture, const ViewLine& line) {
    placeTop({named.block, lines_.lineIndexWithin(named.block, named.index)});
    scrollFrom(lineOffset(named) + fracture, line);
}

void ViewLines::reset() {
    qtTop_.reset();
    top_ = 0;
    fracture_ = 0;
    heldJump_.reset();
    heldOffsetFraction_.reset();
    topNumber_ = 0;
    heldAtTheEnd_ = false;
}

void ViewLines::noteChange(int from, int removed, int added) {
    qtTop_.reset();
    heldJump_.reset();
    if (heldAtTheEnd_) {
        placeTop(topLine()); // from here on by its first character
    }
    if (top_ > from) {
        top_ = top_ >= from + removed ? top_ + added - removed : from;
    }
    // Qt's editor keeps its top paragraph's number and the line's index in it through any
    // change, whatever they then name: a rewrap can move the top line's start onto the line
    // before, and a change above can put another paragraph at that number. A provisional top
    // line's index is a guess: there the view keeps its first character instead.
    if (!lines_.isProvisional(document_.findBlock(top_), topIndex_)) {
        keptTopIndex_ = topIndex_;
    }
    if (topNumber_ >= document_.blockCount()) {
        // Qt's editor finds no top paragraph to measure a scroll from.
        fracture_ = 0;
        topNumber_ = document_.findBlock(top_).blockNumber();
        keptTopIndex_ = -1;
        topNameGone_ = true;
    }
}

std::optional<ViewLine> ViewLines::settleTop() {
    if (keptTopIndex_ < 0) {
        return std::nullopt;
    }
    const ViewLine kept{document_.findBlockByNumber(topNumber_), std::exchange(keptTopIndex_, -1)};
    const int index = lines_.lineIndexWithin(kept.block, kept.index);
    placeTop({kept.block, index});
    if (index == kept.index) {
        return std::nullopt;
    }
    return kept;
}

qreal ViewLines::contentY(const ViewLine& target) const {
    return contentYFrom(topLine().block, target);
}

qreal ViewLines::contentYFrom(const QTextBlock& top, const ViewLine& target) const {
    // As Qt's editor places a paragraph: walking from the top line's paragraph by whole
    // paragraphs, no further than two views (and the top paragraph) below it or one view above
    // it. A paragraph out of that reach is put where the walk stopped, below; above, a height of
    // its own higher than that. So nothing far out of view is laid out for a caret or a point.
    const auto height = [this](const QTextBlock& block) {
        const qreal margin = block.next().isValid() ? 0 : lines_.documentMargin();
        return lines_.paragraphHeight(block, true) + margin;
    };
    const qreal reach = viewport_.height();
    int number = top.blockNumber();
    const int to = target.block.blockNumber();
    // Only a walk needs the top paragraph's height: a place in the top paragraph itself must not
    // wrap a long one to its end.
    const qreal topHeight = number == to ? 0 : height(top);
    QTextBlock block = top;
    qreal y = 0;
    while (number < to && y - topHeight <= 2 * reach) {
        y += height(block);
        block = block.next();
        ++number;
    }
    while (number > to && y + topHeight >= -reach) {
        block = block.previous();
        --number;
        y -= height(block);
    }
    if (number > to) {
        y -= height(target.block);
    }
    return y + lines_.lineTop(target.block, target.index);
}

qreal ViewLines::lineY(const ViewLine& line) const {
    return contentY(line) - verticalOffset();
}

qreal ViewLines::naturalHeight(const ViewLine& line) const {
    const PlacedLine laidOut = lines_.placedLine(line.block, line.index);
    return laidOut.layout->lineAt(laidOut.lineInLayout).naturalTextRect().height();
}

// ---- The caret and points ----

qreal ViewLines::caretX(int position, bool caret) const {
    const ViewLine line = lineOf(position, caret);
    const PlacedLine laidOut = lines_.placedLine(line.block, line.index);
    return laidOut.layout->lineAt(laidOut.lineInLayout)
        .cursorToX(displayPosition(line.block, position, caret) - laidOut.offset);
}

qreal ViewLines::xOnLine(const ViewLine& line, int position) const {
    const PlacedLine laidOut = lines_.placedLine(line.block, line.index);
    return laidOut.layout->lineAt(laidOut.lineInLayout)
        .cursorToX(displayPosition(line.block, position, false) - laidOut.offset);
}

QRectF ViewLines::caretRectInContent(int position, bool caret) const {
    const ViewLine line = lineOf(position, caret);
    const PlacedLine laidOut = lines_.placedLine(line.block, line.index);
    const qreal height = laidOut.layout->lineAt(laidOut.lineInLayout).height();
    return QRectF(caretX(position, caret), contentY(line), 1, height);
}

QRect ViewLines::caretRect(int position, bool caret) const {
    return caretRectInContent(position, caret).toRect().translated(0, int(-verticalOffset()));
}

QRectF ViewLines::exactCaretRect(int position, bool caret) const {
    return caretRectInContent(position, caret).translated(0, -verticalOffset());
}

QRectF ViewLines::inputMethodCaretRect(int position, bool caret) const {
    // Measuring such a caret would wrap lines around it in place of those the view shows, which
    // the next paint would wrap again, and the input method asks after every scroll. Off screen
    // either way, the caret is all a candidate window could follow; once the paragraph is
    // wrapped the answer is exact again.
    if (standsApartFromTheTop(position)) {
        const ViewLine top = topLine();
        const qreal height = lines_.lineHeight(top.block, top.index);
        return {lines_.documentMargin(), position < topPosition() ? -height : viewport_.height(), 1,
                height};
    }
    return exactCaretRect(position, caret);
}

QRect ViewLines::caretRectInView(int position, bool caret) const {
    const QTextBlock block = document_.findBlock(position);
    ViewLine line = topLine();
    // The line above the top one is drawn too, where the view is scrolled by a part of a pixel.
    if (line.index > 0) {
        --line.index;
    }
    qreal y = lines_.lineTop(line.block, line.index) - verticalOffset();
    while (line.block.isValid() && y < viewport_.height()) {
        if (line.block == block && holdsCaret(line, position, caret)) {
            // Its paragraph is in view: finding the caret's line from the top is short.
            return caretRect(position, caret);
        }
        y += lines_.lineHeight(line.block, line.index);
        line = nextLine(line);
    }
    return QRect();
}

bool ViewLines::holdsCaret(const ViewLine& line, int position, bool caret) const {
    const int at = displayPosition(line.block, position, caret);
    const TextLine range = lines_.line(line.block, line.index);
    const int start = range.start - line.block.position();
    const int end = start + range.length;
    return at >= start && (at < end || !lines_.hasLine(line.block, line.index + 1));
}

int ViewLines::positionAt(const QPointF& point) const {
    const DisplayPoint hit = displayPointAt(point);
    return documentPosition(hit.block, hit.displayed);
}

QPointF ViewLines::mousePoint(const QPointF& viewportPoint) const {
    const qreal offset = verticalOffset();
    const QPoint point = viewportPoint.toPoint();
    return {qreal(point.x()), qRound(point.y() + offset) - offset};
}

ViewLines::DisplayPoint ViewLines::displayPointAt(const QPointF& point) const {
    ViewLine line = topLine();
    qreal y = lines_.lineTop(line.block, line.index) - verticalOffset();
    while (point.y() < y) {
        const ViewLine before = previousLine(line);
        if (!before.block.isValid()) {
            // Above the first line, the document's top margin: as Qt's hit test, the start.
            return {line.block, 0};
        }
        line = before;
        y -= lines_.lineHeight(line.block, line.index);
    }
    for (;;) {
        const qreal height = lines_.lineHeight(line.block, line.index);
        if (point.y() < y + height) {
            break;
        }
        const ViewLine after = nextLine(line);
        if (!after.block.isValid()) {
            // Below the last line, Qt's hit test gives the end of the text.
            const TextLine range = lines_.line(line.block, line.index);
            return {line.block, range.start + range.length - line.block.position()};
        }
        y += height;
        line = after;
    }
    // Qt's hit test goes by the lines' natural heights, which fall short of the rounded heights
    // they are stacked by: a point below a line's natural height is on the next line of the
    // paragraph, or at the end of the paragraph's last line.
    PlacedLine laidOut = lines_.placedLine(line.block, line.index);
    if (point.y() >= y + laidOut.layout->lineAt(laidOut.lineInLayout).naturalTextRect().height()) {
        if (!lines_.hasLine(line.block, line.index + 1)) {
            const TextLine range = lines_.line(line.block, line.index);
            return {line.block, range.start + range.length - line.block.position()};
        }
        laidOut = lines_.placedLine(line.block, line.index + 1);
    }
    const int inLayout = laidOut.layout->lineAt(laidOut.lineInLayout)
                             .xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
    return {line.block, laidOut.offset + inLayout};
}

int ViewLines::positionOnLine(const ViewLine& line, qreal x) const {
    const PlacedLine laidOut = lines_.placedLine(line.block, line.index);
    const int inLayout = laidOut.layout->lineAt(laidOut.lineInLayout)
                             .xToCursor(x, QTextLine::CursorBetweenCharacters);
    return documentPosition(line.block, laidOut.offset + inLayout);
}

ViewLine ViewLines::topShowingAtTheBottom(const ViewLine& line) const {
    // As many lines above it as fit; Qt's editor reserves the document's margin for every line
    // of the first paragraph.
    const auto margin = [this](const ViewLine& of) {
        return of.block == document_.firstBlock() ? lines_.documentMargin() : 0;
    };
    ViewLine first = line;
    qreal used = naturalHeight(line) + margin(line);
    for (;;) {
        const ViewLine before = previousLine(first);
        if (!before.block.isValid()) {
            return first;
        }
        const qreal more =
            lines_.lineHeight(before.block, before.index) + margin(before) - margin(first);
        if (used + more > viewport_.height()) {
            return first;
        }
        used += more;
        first = before;
    }
}

int ViewLines::linesShownAtTheEnd() const {
    const qreal visible = viewport_.height() - lines_.documentMargin() - 1;
    qreal y = 0;
    int shown = 0;
    for (QTextBlock block = document_.lastBlock(); block.isValid(); block = block.previous()) {
        if (!lines_.isWrappedWhole(block)) {
            // A last paragraph taller than the view, wrapped provisionally to its end, counts
            // by those lines.
            const int provisional =
                shown == 0 ? lines_.lastLinesWithin(block, visible - lines_.documentMargin()) : -1;
            if (provisional >= 0) {
                return provisional;
            }
            // Qt's editor lays it out to count its lines; here its start, the rest a guess.
            lines_.layOut(block);
            return -1;
        }
        const int count = lines_.completeLineCount(block);
        y += lines_.lineTop(block, count);
        if (block == document_.lastBlock()) {
            y += lines_.documentMargin();
        }
        if (y > visible) {
            int line = 0;
            while (line < count && lines_.lineTop(block, line) < y - visible) {
                ++line;
            }
            return shown + count - line;
        }
        shown += count;
    }
    return shown;
}

std::optional<ViewLines::NumberedLine> ViewLines::barReachCountingUpperParagraphsAsOne() const {
    const int page = linesShownAtTheEnd();
    if (page < 0) {
        return std::nullopt;
    }
    const qreal visible = viewport_.height() - lines_.documentMargin() - 1;
    const QTextBlock last = document_.lastBlock();
    qreal y = lines_.documentMargin();
    int counted = 0;
    // Up from the last paragraph to the first that fills the view, as Qt's editor lays them out.
    QTextBlock highest = last;
    for (; highest.isValid(); highest = highest.previous()) {
        if (!lines_.isWrappedWhole(highest)) {
            return std::nullopt;
        }
        const int count = lines_.completeLineCount(highest);
        counted += count;
        y += lines_.lineTop(highest, count);
        if (y > visible) {
            break;
        }
    }
    if (!highest.isValid() || highest == document_.firstBlock()) {
        return std::nullopt; // every paragraph counts its lines
    }
    const int above = highest.blockNumber();
    const int reach = std::max(0, above + counted - page);
    if (reach < above) {
        return NumberedLine{reach, {document_.findBlockByNumber(reach), 0}};
    }
    int index = reach - above;
    for (QTextBlock block = highest;; block = block.next()) {
        const int count = lines_.completeLineCount(block);
        if (index < count || block == last) {
            return NumberedLine{reach, {block, std::min(index, count - 1)}};
        }
        index -= count;
    }
}

} // namespace harunami
