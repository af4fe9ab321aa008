#pragma once

#include "platform/text_view/private/laid_out_widths.h"
#include "platform/text_view/text_view.h" // TextLine

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace harunami {

// A laid-out line ready to draw or measure: line `lineInLayout` of `layout`, whose text begins
// at the paragraph's position `offset`. What it says holds until the next change, width or font.
struct PlacedLine {
    std::shared_ptr<QTextLayout> layout;
    int lineInLayout = 0;
    int offset = 0;
};

// The wrapped lines of a document at one width and font, line for line as Qt's plain-text
// layout wraps them. A paragraph is laid out a stretch of lines at a time, each stretch begun
// at a known line start with the line before it for context, so that a change rewraps from the
// changed line only: the rest keeps its old line starts, moved by the change, until a rewrapped
// line starts where an old one did, after which nothing can differ.
//
// Each paragraph stands on one level of a ladder, climbed by wrapping and stepped down by a
// change, a width or a font:
//   unknown      nothing laid out at this width and font; its line count is a guess;
//   estimated    only its first line's start is known; its line count is a guess;
//   wrapped up to line k   the starts of lines 0..k are known, and the ends and heights of
//                lines 0..k-1; its line count is a guess from those lines;
//   whole        every line is known, and its line count is exact.
// Below whole a paragraph may also hold an old tail: starts a change moved, kept until a
// rewrapped line lands on one at or after the change, and past any old start an earlier rewrap
// stopped short of, which takes the rest back.
// Short of whole, a paragraph may also hold one provisional stretch: lines wrapped from a place
// far past its known lines (near what the view shows after a new width or font, or near where
// a jump goes), as if that place began a line, numbered from a guess of the lines before it (or
// as the jump asked). A jump a long way from it drops it for a stretch of its own, so that no
// line is ever found by wrapping across a long way of the paragraph. It promises lines that
// Qt's layout would make if a line began there, and nothing about the lines before it. It
// stretches on either way as it is asked about, a stretch wrapped before it ending at its
// start (a seam). Its starts become exact when the known lines, wrapped on from the
// paragraph's start, land on one of them, which takes the rest in; starts they pass before
// that are dropped, and its numbers are moved on past the known lines.
// Invariant of each paragraph's entry (checked by holdsItsInvariant):
//   starts begin at 0 and rise, none past the paragraph's end, one height and one width for
//   each; once any line is laid out, the widest width is the paragraph's widest;
//   the known lines have a height; an estimated paragraph knows one start, one wrapped up to
//   a line more; a whole one has no tail and its block counts its lines;
//   tops[i] is the sum of the first i heights for every i below topsKnown;
//   a provisional stretch begins past every start the paragraph holds, its first number past
//   its known lines; its starts rise, none past the end, each line with an end has a height,
//   its tops sum them, its seams are among its starts, and a whole paragraph holds none.
// A paragraph's text kept for cutting stretches from is its text as laid out now, through new
// widths and fonts, until the paragraph or its composition changes.
// Every laid-out stretch kept for drawing begins at a known line start of its paragraph (or of
// its provisional stretch), and each line it is kept for begins and ends where the paragraph's
// lines do.
class LineTable {
public:
    enum class Level { Estimated, WrappedUpTo, Whole };

    explicit LineTable(QTextDocument& document);
    ~LineTable();

    void setFont(const QFont& font);
    // The width lines wrap within, in pixels: the viewport's.
    void setWidth(int width);
    qreal documentMargin() const;

    // Called when laying out a paragraph changed the lines it counts or the document's width,
    // as Qt's layout tells of a new document size.
    void setLineCountChanged(std::function<void()> changed) {
        lineCountChanged_ = std::move(changed);
    }
    // The document's width as Qt's plain-text layout keeps it for the horizontal scroll bar:
    // the viewport's width from each new width on, widened by any paragraph laid out with a
    // line wider than that (a line may run a pixel past its width), and measured again over
    // the paragraphs laid out when the widest one gets narrower.
    qreal documentWidth() const { return documentWidth_; }
    // To be told of every change of the document, as contentsChange tells it.
    void noteChange(int from, int removed, int added);
    // Set while the whole text is replaced, as Qt's editor's setPlainText replaces it, with the
    // height of the view that shows it (none while hidden).
    void setTakingNewText(bool taking, std::optional<int> viewHeight = std::nullopt) {
        takingNewText_ = taking;
        newTextViewHeight_ = viewHeight;
    }
    // The composition shown at document position `position`, or none when `text` is empty,
    // with `formats` (from the composition's start) laid out with its text, as Qt's editor
    // gives them to its paragraph's layout.
    void setComposition(int position, const QString& text,
                        const QList<QTextLayout::FormatRange>& formats = {});

    // Lays `block` out as Qt's layout does a paragraph it is asked about: whole, or a very long
    // one from its start, its line count a guess past the lines wrapped.
    void layOut(const QTextBlock& block) const;
    // How many lines `block` wraps into, laying out all of it.
    int completeLineCount(const QTextBlock& block) const;
    // Whether `block` is wrapped to its end, wrapping it if what is left to wrap is short.
    bool isWrappedWhole(const QTextBlock& block) const;
    // Whether `block` wraps into more than `index` lines, laying out as far as that needs.
    bool hasLine(const QTextBlock& block, int index) const;
    // `index`, or the index of the last line of `block` where it has no line `index`: found
    // without wrapping the whole paragraph where a provisional stretch runs to its end.
    int lineIndexWithin(const QTextBlock& block, int index) const;
    // Line `index` of `block` (clamped to its lines), laid out.
    TextLine line(const QTextBlock& block, int index) const;
    PlacedLine placedLine(const QTextBlock& block, int index) const;
    // The index in `block` of the line that holds paragraph position `positionInBlock`
    // (composition counted in): the line after a wrap point for a position on one. A jump
    // (Ctrl+End, a caret put far away) to a place so far from every line wrapped that wrapping
    // to it would take more than a few milliseconds wraps the lines around it provisionally
    // instead, in place of any provisional lines the paragraph had; so does a line asked for by
    // an index that far (the scroll bar's thumb dragged there), around the place its index
    // suggests and numbered as asked.
    int lineIndexAt(const QTextBlock& block, int positionInBlock) const;
    // Whether the lines at paragraph positions `a` and `b` of `block` stand so far apart, both
    // far past the known lines, that finding one drops the provisional lines the other stands
    // on. Lays nothing out.
    bool standApart(const QTextBlock& block, int a, int b) const;
    // Whether line `index` of `block` lies that far from every line wrapped. Lays nothing out.
    bool isFarLine(const QTextBlock& block, int index) const;
    // The same, but where the known lines end far before the position, the lines around it
    // are wrapped provisionally instead of all the lines before it.
    int lineIndexNear(const QTextBlock& block, int positionInBlock) const;
    // The height a line of `block` takes in the view, as Qt's layout stacks lines.
    qreal lineHeight(const QTextBlock& block, int index) const;
    // How far below the paragraph's top line `index` begins (the paragraph's height for its
    // line count).
    qreal lineTop(const QTextBlock& block, int index) const;
    // The height of the whole paragraph: exact where `wrap` lets it be laid out to its end,
    // else the lines its length suggests at the font's line spacing.
    qreal paragraphHeight(const QTextBlock& block, bool wrap) const;
    // Wraps `block` on by about `lines` lines, or counts the lines of a short paragraph without
    // keeping its layout; true once its line count is exact.
    bool wrapOn(const QTextBlock& block, int lines) const;
    // How many of the last lines of `block` fit in `room` stacked from its bottom, where it is
    // whole or has a provisional stretch that runs to its end, and more lines than fit; else
    // -1. Lays nothing out.
    int lastLinesWithin(const QTextBlock& block, qreal room) const;
    // How many lines `block` counts where that is known without wrapping: exactly once it is
    // whole, by a guess of the lines before a provisional stretch that runs to its end; else -1.
    int knownLineCount(const QTextBlock& block) const;
    // Whether line `index` of `block` is one of a provisional stretch; lays nothing out.
    bool isProvisional(const QTextBlock& block, int index) const;
    // Whether what the table holds for `block` keeps the invariant above; lays nothing out.
    bool holdsItsInvariant(const QTextBlock& block) const;
    // Whether Qt's layout of `block`, the composition counted in, runs its bidi algorithm.
    bool runsBidi(const QTextBlock& block) const;
    int compositionPosition() const { return compositionPosition_; }
    int compositionLength() const { return int(composition_.size()); }

private:
    // Lines laid out past the last one asked for, so that scrolling on reuses the same stretch.
    static constexpr int kLinesAhead = 48;

    struct Lines;
    struct Provisional;
    struct Window;

    // The paragraph's text as laid out: with the composition where it stands.
    QString displayText(const QTextBlock& block) const;

    Lines& linesOf(const QTextBlock& block) const;
    // Wraps on to line `index` and `ahead` lines past it, for drawing or scrolling on.
    void wrapUpTo(const QTextBlock& block, Lines& lines, int index, int ahead = kLinesAhead) const;
    void wrapMore(const QTextBlock& block, Lines& lines, int wanted, int ahead) const;
    void adopt(Lines& lines, int lineStart) const;
    // `compositionAt`: where the composition stands in `text`, -1 for none.
    std::shared_ptr<QTextLayout> layOut(const QString& text, int from, int to, bool rightToLeft,
                                        int compositionAt) const;
    static bool holdsInvariant(const Lines& lines, int length);
    static bool provisionalHoldsInvariant(const Lines& lines, int length);
    // Whether the stretches kept for drawing `block` lay its lines out where `lines` has them,
    // the paragraph `length` long as laid out.
    bool windowsHoldInvariant(const QTextBlock& block, const Lines& lines, int length) const;
    // The paragraph's text kept for cutting stretches from.
    void keepText(const QTextBlock& block, Lines& lines) const;
    static void forgetText(Lines& lines);
    // Whether paragraph position `positionInBlock` is a jump away from every line wrapped.
    bool isFarFromTheWrapped(const Lines& lines, int positionInBlock) const;
    // Where line `index` is a jump away from every line wrapped, the paragraph position its
    // index suggests, by the characters a line holds; else -1.
    int positionOfFarLine(const Lines& lines, int index) const;
    // Replaces any provisional stretch with one begun some lines before `positionInBlock`,
    // the line that holds it numbered `index` where that is given, else by a guess.
    void beginStretch(const QTextBlock& block, Lines& lines, int positionInBlock,
                      int index = -1) const;
    // The characters a line of the provisional stretch holds, by those it has wrapped.
    int charactersPerProvisionalLine(const Lines& lines) const;
    // The provisional stretch that holds line `index`, wrapped so far, or null when the line
    // is the known lines' to give (wrapping them on is short, or the stretch cannot help).
    Provisional* provisionalHolding(const QTextBlock& block, Lines& lines, int index) const;
    // Wraps the provisional stretch on by about `wanted` lines; false when it ends already.
    bool wrapProvisionalOn(const QTextBlock& block, Lines& lines, int wanted) const;
    // Wraps lines before the provisional stretch from `from` on, ended at its start; false
    // when that place is too near the known lines, which are then to be wrapped on.
    bool wrapProvisionalBack(const QTextBlock& block, Lines& lines, int from) const;
    // Takes in or drops what of the provisional stretch the known lines have reached.
    void reconcileProvisional(const QTextBlock& block, Lines& lines) const;
    static void shiftProvisional(Lines& lines, int at, int removed, int added);
    static void sumProvisionalTops(Provisional& provisional);
    Window& provisionalWindowFor(const QTextBlock& block, Lines& lines, int index) const;
    // Keeps `layout`, laid out from the start of line `first` of the provisional stretch to
    // `to`, for drawing the lines of the stretch it holds.
    void keepProvisionalLayout(const QTextBlock& block, const Lines& lines,
                               std::shared_ptr<QTextLayout> layout, int first, int to) const;
    void keepProvisionalWindow(const QTextBlock& block, std::shared_ptr<Window> window) const;
    void forgetProvisionalWindows(const QTextBlock& block) const;
    void noteLineCount(const QTextBlock& block, const Lines& lines) const;
    // A stretch of `block` laid out from the start of line `firstLine` to position `to`.
    std::shared_ptr<Window> newWindow(const QTextBlock& block, Lines& lines, int firstLine,
                                      int to) const;
    Window& windowFor(const QTextBlock& block, Lines& lines, int index) const;
    int estimatedCount(const Lines& lines) const;
    // Notes the width of `block` just laid out; true where Qt's layout then tells of a new size.
    bool noteLaidOutWidth(const QTextBlock& block, Lines& lines) const;
    int charactersPerLine(const Lines& lines) const;
    // The characters a line holds by the advance of the kept text from `from` on: a guess for
    // wrapping from there before lines are measured, whatever the characters' widths.
    int charactersPerLineFrom(const Lines& lines, int from) const;
    static void shiftAfterChange(Lines& lines, int at, int removed, int added);
    // The block that holds document position `position`, the last one for a position past it.
    QTextBlock blockHolding(int position) const;
    void forgetWindowsFrom(const QTextBlock& first, int end);
    // Whether `text` fits on one line whatever its glyphs: no tab, and no wider than the width
    // at the widest advance a character may take.
    bool surelyFitsOnALine(const QString& text) const;
    void forgetLayouts();
    void resetLineCounts();
    // The first block from `block` on that counts more than one line, or an invalid block.
    QTextBlock nextOfManyLines(QTextBlock block) const;

    QTextDocument& document_;
    QFont font_;
    QTextOption option_;
    qreal availableWidth_ = 0;
    qreal widestAdvance_ = 0; // a bound on any character's advance in the font, fallbacks too
    int generation_ = 0;      // never -1, the user state of a block not counted when idle
    int blockCount_ = 1;      // the document's, as of the last change told
    bool takingNewText_ = false;
    std::optional<int> newTextViewHeight_;
    void measureNewTextsLastParagraphs(const QTextBlock& first);
    std::function<void()> lineCountChanged_;
    // Qt's document width and the number of the paragraph that set it (see documentWidth()).
    mutable qreal documentWidth_ = 0;
    mutable int widestBlock_ = 0;
    // The paragraphs laid out at this width and font, by width: those Qt's layout measures.
    mutable LaidOutWidths laidOutWidths_;
    int compositionPosition_ = -1;
    QString composition_;
    QList<QTextLayout::FormatRange> compositionFormats_;
    // Laid-out stretches kept for drawing, by the block's fragment index (which stays while the
    // block does), and two of its provisional lines by keys below 0 (see provisionalKey); dropped
    // on any change of their block, and those of provisional lines on any change of their
    // numbers.
    mutable QHash<int, std::shared_ptr<Window>> windows_;
};

} // namespace harunami
