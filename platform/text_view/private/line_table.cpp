#include "platform/text_view/private/line_table.h"

#include "platform/text_view/private/caret_direction_flag.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <optional>
#include <span>

namespace harunami {
namespace {

// Paragraphs up to this long are laid out whole, as Qt does.
constexpr int kWholeParagraph = 2048;
// Paragraphs up to this long are wrapped to their end, a stretch at a time, whenever any of
// their lines is asked for, so that they count their lines as Qt's layout does every paragraph
// it lays out; a longer one counts a guess past the lines asked for until it is wrapped while
// the writer pauses, where Qt's layout would make every keystroke in it wait. Wrapping this
// much after each keystroke takes a few ms; four times as much passed a frame.
constexpr int kCountedWhole = 1 << 14;
// Lines wrapped past the first of a paragraph laid out only to be measured.
constexpr int kLinesMeasured = 1;
// A line's break can depend on the few characters after it (a closing bracket, figures).
constexpr int kLookAhead = 16;
// How far past its known lines a place may lie and still be reached by wrapping them on: one
// further is given provisional lines of its own (a frame's worth of wrapping).
constexpr int kNearTheKnown = 8192;
// How far from every line wrapped a jump may go and still be reached by wrapping on (a
// few milliseconds of wrapping): one further is given provisional lines of its own.
constexpr int kAJumpAway = 1 << 16;
// The lines a provisional stretch is begun before the place it is begun for: about a view's.
constexpr int kLinesBefore = 24;

// Script runs as Qt's layout finds them from a paragraph's start: characters of no script of
// their own (common, inherited, combining marks) join the run before them, or the first run.
// Scanned no further than the longest item Qt makes.
constexpr int kLongestItem = 4096;

bool startsRun(char32_t character, QChar::Script script) {
    constexpr uint marks = (1u << QChar::Mark_NonSpacing) | (1u << QChar::Mark_SpacingCombining) |
                           (1u << QChar::Mark_Enclosing);
    return script > QChar::Script_Common && ((1u << QChar::category(character)) & marks) == 0;
}

// The start of the run `at` lies in, and the run's script (common when none is seen).
std::pair<int, QChar::Script> runHolding(const QString& text, int at) {
    QChar::Script runScript = QChar::Script_Common;
    int earliest = at;
    int i = at;
    for (; i >= 0 && at - i <= kLongestItem; --i) {
        char32_t character = text.at(i).unicode();
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) {
            --i;
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        }
        const QChar::Script script = QChar::script(character);
        if (!startsRun(character, script)) {
            continue;
        }
        if (runScript != QChar::Script_Common && script != runScript) {
            return {earliest, runScript};
        }
        runScript = script;
        earliest = i;
    }
    // From the paragraph's start every run is found; past the scan's reach, the nearest guess.
    return {i < 0 ? 0 : earliest, runScript};
}

int scriptRunStart(const QString& text, int at) {
    return at <= 0 ? 0 : runHolding(text, std::min(at, int(text.size()) - 1)).first;
}

// The end of the run that holds the position before `at`.
int scriptRunEnd(const QString& text, int at) {
    if (at <= 0 || at >= text.size()) {
        return at;
    }
    QChar::Script runScript = runHolding(text, at - 1).second;
    const int limit = std::min<qsizetype>(text.size(), qsizetype(at) + kLongestItem);
    for (int i = at; i < limit; ++i) {
        char32_t character = text.at(i).unicode();
        const int start = i;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const QChar::Script script = QChar::script(character);
        if (!startsRun(character, script)) {
            continue;
        }
        if (runScript != QChar::Script_Common && script != runScript) {
            return start;
        }
        runScript = script;
    }
    return limit;
}

// Where the laid-out stretches kept for a paragraph's provisional lines are kept, beside the
// one for its known lines: two, the last one made first, so that the top of the view and a
// caret walking up from the bottom do not take each other's place.
int provisionalKey(const QTextBlock& block, int slot = 0) {
    return -1 - 2 * block.fragmentIndex() - slot;
}

// A line's height as Qt's layout stacks lines: rounded.
qreal stackedHeight(const QTextLine& line) {
    qreal height = line.height();
    if (line.leading() < 0) {
        height += qCeil(line.leading());
    }
    return height;
}

} // namespace

// Lines wrapped from a place not known to be a line start, as if it were one, near a
// place asked about far past the known lines (see LineTable). Begun at the start of a
// script run, so that heights come out as Qt's for lines that start where its lines do.
struct LineTable::Provisional {
    int firstIndex = 1; // the paragraph's line the first one stands as: a guess
    QList<int> starts;  // rising; starts[0] is where the stretch was begun
    // One for each start; the last one's 0 unless the last line runs to the paragraph's
    // end. tops[k] is the sum of the first k, for k up to the number of starts.
    QList<qreal> heights;
    QList<qreal> tops;
    QList<qreal> widths; // each line's natural width
    bool reachesEnd = false;
    // Starts where a stretch wrapped on from an earlier place was made to end, short of
    // where it would have broken: no laid-out stretch runs across one.
    QList<int> seams;
    int lineCount() const { return int(starts.size()); }
    // The lines whose end is known.
    int knownLines() const { return reachesEnd ? lineCount() : lineCount() - 1; }
};

struct LineTable::Lines : QTextBlockUserData {
    int generation = -1;
    int length = 0; // in display positions
    Level level = Level::Estimated;
    // Line starts; the first `exact` are known, the rest (the old tail) are old starts moved by
    // a change, to be taken over once a rewrapped line starts on one of them at or after
    // `realignFrom`.
    QList<int> starts{0};
    QList<qreal> heights{0};
    // tops[i]: how far below the paragraph's top line i begins, summed for the first
    // `topsKnown` lines; a change of a height at i leaves them known up to i.
    QList<qreal> tops{0};
    int topsKnown = 1;
    int exact = 1;
    bool tailReachesEnd = false; // the old tail runs to the paragraph's end
    int realignFrom = INT_MAX;
    bool noContext = false; // a stretch begun mid-paragraph wrapped otherwise: lay out whole
    // widths[i]: the natural width of line i as last laid out, 0 for one not laid out yet.
    QList<qreal> widths{0};
    // The widest of those widths, -1 before any line is laid out. Lines that go take their
    // widths with them, so that a change that narrows the widest line narrows the paragraph,
    // as Qt's layout measures it whole.
    qreal widest = -1;
    LaidOutWidths::Place widthPlace; // among the table's laid-out widths once `widest` is known
    // The paragraph's own text, kept for long paragraphs so that a stretch is cut from it, and
    // its direction, which every stretch takes. While `textValid` it is the paragraph's text as
    // laid out now, in an entry of an earlier width or font too (a new entry takes it over):
    // every change of the paragraph or of its composition forgets it, whatever the entry's
    // generation.
    QString text;
    bool textValid = false;
    bool rightToLeft = false;
    // Whether Qt's layout of that text runs its bidi algorithm, once asked; good as the text.
    std::optional<bool> runsBidi;

    std::optional<Provisional> provisional; // none once whole

    bool isWhole() const { return level == Level::Whole; }
    bool fullyKnown(int index) const { return index < exact - 1 || (isWhole() && index < exact); }
    bool hasTail() const { return starts.size() > exact; }
    // `widest` again, once lines whose widest width was `gone` went or were laid out anew.
    void measureWidestAfter(qreal gone) {
        if (widest >= 0 && gone >= widest) {
            widest = *std::max_element(widths.begin(), widths.end());
        }
    }
    void measureWidestAfter(const QList<qreal>& gone) {
        if (!gone.isEmpty()) {
            measureWidestAfter(*std::max_element(gone.begin(), gone.end()));
        }
    }
    // The level the known starts stand for, short of whole.
    void setPartialLevel() { level = exact > 1 ? Level::WrappedUpTo : Level::Estimated; }
};

struct LineTable::Window {
    std::shared_ptr<QTextLayout> layout;
    int offset = 0;    // display position of the layout's first position
    int firstLine = 0; // line of the paragraph the layout's first line is
    int end = 0;       // display position after the layout's last position
    int lineCount = 0; // layout lines that are the paragraph's lines
    int generation = -1;
    bool covers(int index, int currentGeneration) const {
        return generation == currentGeneration && index >= firstLine &&
               index < firstLine + lineCount;
    }
};

LineTable::LineTable(QTextDocument& document) : document_(document) {
    option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

LineTable::~LineTable() = default;

void LineTable::setFont(const QFont& font) {
    font_ = font;
    const QFontMetricsF metrics(font_);
    widestAdvance_ = std::max(metrics.maxWidth(), 3 * metrics.lineSpacing());
    // As Qt's plain-text layout takes a new font, as a change of the whole text: every layout
    // is dropped and each paragraph keeps its line count until it is laid out again.
    forgetLayouts();
}

void LineTable::setWidth(int width) {
    const qreal available = std::max<qreal>(qreal(width) - 2 * documentMargin(), 0);
    if (available != availableWidth_) {
        availableWidth_ = available;
        documentWidth_ = width; // as Qt's layout takes a new text width
        forgetLayouts();
        resetLineCounts();
    }
}

qreal LineTable::documentMargin() const {
    return document_.documentMargin();
}

void LineTable::forgetLayouts() {
    ++generation_;
    windows_.clear();
    laidOutWidths_.clear();
}

void LineTable::resetLineCounts() {
    // As Qt's plain-text layout does on a new width: every paragraph counts one line until it
    // is laid out again, however long. Only the paragraphs that count more than one line now
    // need it, so a text of many short lines is not walked.
    for (QTextBlock block = nextOfManyLines(document_.begin()); block.isValid();
         block = nextOfManyLines(block.next())) {
        block.setLineCount(1);
    }
}

QTextBlock LineTable::nextOfManyLines(QTextBlock block) const {
    // The lines before a block less the blocks before it grow only past a block of more than
    // one line: a few blocks are looked at in turn, then the search gallops and halves.
    constexpr int kLookedAtInTurn = 8;
    for (int i = 0; i < kLookedAtInTurn && block.isValid(); ++i, block = block.next()) {
        if (block.lineCount() > 1) {
            return block;
        }
    }
    if (!block.isValid()) {
        return block;
    }
    const auto excess = [this](int number) {
        return number >= document_.blockCount()
                   ? document_.lineCount() - number
                   : document_.findBlockByNumber(number).firstLineNumber() - number;
    };
    const int from = block.blockNumber();
    const int base = excess(from);
    // The first block after `from` whose excess is larger lies in (low, high].
    int low = from;
    int high = from + 1;
    while (high < document_.blockCount() && excess(high) == base) {
        low = high;
        high = from + 2 * (high - from);
    }
    high = std::min(high, document_.blockCount());
    if (excess(high) == base) {
        return {}; // no block from here on counts more than one line
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (excess(middle) == base ? low : high) = middle;
    }
    return document_.findBlockByNumber(high - 1);
}

LineTable::Lines& LineTable::linesOf(const QTextBlock& block) const {
    Q_ASSERT(block.isValid()); // the lines are kept on the block, which owns them
    auto* lines = static_cast<Lines*>(block.userData());
    if (lines == nullptr || lines->generation != generation_) {
        auto* fresh = new Lines;
        fresh->generation = generation_;
        if (lines != nullptr && lines->textValid) {
            // The text and what was read from it hold through a new width or font: a long
            // paragraph is not copied and read again on every resize.
            fresh->text = std::move(lines->text);
            fresh->textValid = true;
            fresh->rightToLeft = lines->rightToLeft;
            fresh->runsBidi = lines->runsBidi;
        }
        QTextBlock(block).setUserData(fresh); // drops the old entry
        lines = fresh;
    }
    lines->length = block.length() - 1;
    if (compositionPosition_ >= 0 && block.contains(compositionPosition_)) {
        lines->length += int(composition_.size());
    }
    return *lines;
}

QString LineTable::displayText(const QTextBlock& block) const {
    QString text = block.text();
    if (compositionPosition_ >= 0 && block.contains(compositionPosition_)) {
        text.insert(compositionPosition_ - block.position(), composition_);
    }
    return text;
}

namespace {

// The line that holds paragraph position `at` among the starts.
int lineHolding(const QList<int>& starts, int at) {
    return int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
}

} // namespace

void LineTable::shiftAfterChange(Lines& lines, int at, int removed, int added) {
    // Lines before the one before the changed line keep their breaks: a change can pull the
    // start of its line back onto the line before. The old starts after the change move with
    // the text, to be checked by the rewrap.
    const int keep = std::max(1, std::min(lines.exact, lineHolding(lines.starts, at)));
    const int delta = added - removed;
    QList<int> starts = lines.starts.mid(0, keep);
    QList<qreal> heights = lines.heights.mid(0, keep);
    QList<qreal> widths = lines.widths.mid(0, keep);
    QList<qreal> gone;
    for (int i = keep; i < lines.starts.size(); ++i) {
        if (lines.starts.at(i) > at + removed) {
            starts.append(lines.starts.at(i) + delta);
            heights.append(lines.heights.at(i));
            widths.append(lines.widths.at(i));
        } else {
            gone.append(lines.widths.at(i));
        }
    }
    // A change not yet rewrapped past keeps its own place to be passed first, and so does the
    // first old start the last rewrap stopped short of: the known starts before it did not
    // land on it, so the line between them is no line, and only starts past it agree.
    int realignFrom = at + added;
    if (lines.realignFrom != INT_MAX && lines.realignFrom > at + removed) {
        realignFrom = std::max(realignFrom, lines.realignFrom + delta);
    }
    if (lines.hasTail() && lines.starts.at(lines.exact) > at + removed) {
        realignFrom = std::max(realignFrom, lines.starts.at(lines.exact) + delta);
    }
    lines.tailReachesEnd = lines.isWhole() || (lines.hasTail() && lines.tailReachesEnd);
    lines.realignFrom = realignFrom;
    lines.starts = starts;
    lines.heights = heights;
    lines.widths = widths;
    lines.measureWidestAfter(gone);
    lines.topsKnown = std::min(lines.topsKnown, keep);
    lines.exact = keep;
    lines.setPartialLevel();
    forgetText(lines);
    shiftProvisional(lines, at, removed, added);
}

QTextBlock LineTable::blockHolding(int position) const {
    const QTextBlock block = document_.findBlock(position);
    return block.isValid() ? block : document_.lastBlock();
}

void LineTable::forgetWindowsFrom(const QTextBlock& first, int end) {
    // A change may span 10^6 blocks: past as many blocks as there are windows, every window is
    // dropped, which costs no more than laying out again what is drawn next.
    const QTextBlock last = blockHolding(end);
    qsizetype walked = 0;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (++walked > windows_.size()) {
            windows_.clear();
            return;
        }
        windows_.remove(block.fragmentIndex());
        forgetProvisionalWindows(block);
        if (block == last) {
            return;
        }
    }
}

void LineTable::noteChange(int from, int removed, int added) {
    if (compositionPosition_ > from) {
        compositionPosition_ = std::max(from, compositionPosition_ + added - removed);
    }
    const int blocksBefore = std::exchange(blockCount_, document_.blockCount());
    const QTextBlock first = document_.findBlock(from);
    if (!first.isValid()) {
        return;
    }
    const int end = from + added;
    forgetWindowsFrom(first, end);
    if (takingNewText_ && from == 0 && removed == 0 && blocksBefore == 1 && blockCount_ > 1) {
        measureNewTextsLastParagraphs(first);
    }
    if (blocksBefore != blockCount_) {
        // As Qt's layout: the widest paragraph keeps its number unless paragraphs came or went
        // before it, and a document left with one paragraph, not laid out again yet, has none.
        const int blockDiff = blockCount_ - blocksBefore;
        const int changeEnd =
            document_.findBlock(std::max(0, from + removed + added - 1)).blockNumber();
        if (widestBlock_ > changeEnd - blockDiff) {
            widestBlock_ += blockDiff;
        }
        if (blockCount_ == 1) {
            documentWidth_ = 0;
        }
    }
    // As Qt's plain-text layout tells a change within one paragraph from any other: by the
    // paragraph that holds the position `removed + added` on, in the changed text.
    const bool withinOne = blocksBefore == blockCount_ &&
                           document_.findBlock(std::max(0, from + removed + added - 1)) == first;
    // A change at a paragraph's start that reaches past it can leave there the block of another
    // paragraph, with what the table kept for it: the one the change ended in, where the change
    // took the first one away, or the one a new paragraph break pushed on.
    const bool tookFirstAway = from == first.position() && !withinOne;
    // The other paragraphs the change reaches are laid out again when next shown or measured,
    // keeping their line count until then: one for a new paragraph. Qt's layout takes them to
    // reach as far as that position `removed + added` on, whatever paragraphs now stand there:
    // laid out again, one of them that was the widest measures the document's width anew.
    const QTextBlock last = blockHolding(std::max(end, from + removed + added - 1));
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.setUserState(-1); // counted anew when idle
        if (block != first || tookFirstAway) {
            block.setUserData(nullptr);
        }
        if (block == last) {
            break;
        }
    }
    auto* lines = static_cast<Lines*>(first.userData());
    const bool known = lines != nullptr && lines->generation == generation_;
    if (lines != nullptr && !known) {
        forgetText(*lines); // kept through a new width or font, now old
    }
    const int length = first.length() - 1;
    if (length <= kWholeParagraph) {
        // A short paragraph is laid out again at once when the change stays within it, as Qt
        // does: its line count is then exact, and what shows it (the scroll bar, the area drawn
        // again) need not change on an estimate. Otherwise it keeps its count until shown.
        QTextBlock(first).setUserData(nullptr);
        if (withinOne) {
            Lines& fresh = linesOf(first);
            wrapUpTo(first, fresh, 0);
        }
        return;
    }
    if (!known) {
        // Qt's layout lays out a paragraph changed within itself at once; here its start, the
        // rest of its count a guess until it is wrapped further.
        if (withinOne) {
            layOut(first);
        }
        return;
    }
    const int at = from - first.position();
    const bool within = at + removed <= lines->length && end <= first.position() + length;
    shiftAfterChange(*lines, at, removed, added);
    if (!within) {
        // Text from other paragraphs came in: what followed the change is not this one's.
        const QList<qreal> gone = lines->widths.mid(lines->exact);
        lines->starts.resize(lines->exact);
        lines->heights.resize(lines->exact);
        lines->widths.resize(lines->exact);
        lines->measureWidestAfter(gone);
        lines->topsKnown = std::min(lines->topsKnown, lines->exact);
        lines->tailReachesEnd = false;
        lines->realignFrom = INT_MAX;
        lines->provisional.reset();
    }
    lines->length = length;
    const int countBefore = first.lineCount();
    QTextBlock(first).setLineCount(estimatedCount(*lines));
    Q_ASSERT(holdsItsInvariant(first));
    if (first.lineCount() != countBefore && lineCountChanged_) {
        lineCountChanged_();
    }
}

void LineTable::measureNewTextsLastParagraphs(const QTextBlock& first) {
    // Qt's editor puts a cursor at the end of a new text, which lays the last paragraph out
    // before the layout is told of the text: that paragraph may become the widest under its new
    // number, which the layout then moves on by the paragraphs that came, past the text.
    const QTextBlock last = document_.lastBlock();
    const qreal widthBefore = documentWidth_;
    const int countBefore = last.lineCount();
    layOut(last);
    isWrappedWhole(last);
    if (!newTextViewHeight_ || (documentWidth_ == widthBefore && last.lineCount() == countBefore)) {
        return;
    }
    // The layout then tells of a new size, and the editor, shown, measures its scroll bar at
    // once: it lays out the last paragraphs up to a view's height, the first paragraph aside,
    // whose old layout it still holds.
    const qreal visible = *newTextViewHeight_ - documentMargin() - 1;
    qreal y = documentMargin();
    for (QTextBlock block = last; block.isValid() && block != first && y <= visible;
         block = block.previous()) {
        if (!isWrappedWhole(block)) {
            layOut(block);
            return;
        }
        y += lineTop(block, completeLineCount(block));
    }
}

void LineTable::setComposition(int position, const QString& text,
                               const QList<QTextLayout::FormatRange>& formats) {
    const int newPosition = text.isEmpty() ? -1 : position;
    if (newPosition == compositionPosition_ && text == composition_) {
        if (newPosition >= 0 && formats != compositionFormats_) {
            compositionFormats_ = formats;
            forgetWindowsFrom(document_.findBlock(newPosition), newPosition);
        }
        return;
    }
    compositionFormats_ = newPosition < 0 ? QList<QTextLayout::FormatRange>() : formats;
    // In display positions a composition is a change of the paragraph it stands in.
    const auto change = [this](int at, int removed, int added) {
        const QTextBlock block = document_.findBlock(at);
        forgetWindowsFrom(block, at);
        QTextBlock(block).setUserState(-1); // counted anew when idle
        auto* lines = static_cast<Lines*>(block.userData());
        if (lines != nullptr && lines->generation == generation_) {
            shiftAfterChange(*lines, at - block.position(), removed, added);
            Q_ASSERT(holdsItsInvariant(block));
        } else if (lines != nullptr) {
            forgetText(*lines); // kept through a new width or font, now old
        }
    };
    const int changedAt = newPosition >= 0 ? newPosition : compositionPosition_;
    if (compositionPosition_ >= 0) {
        const int oldPosition = compositionPosition_;
        const int oldLength = int(composition_.size());
        compositionPosition_ = -1;
        composition_.clear();
        change(oldPosition, oldLength, 0);
    }
    compositionPosition_ = newPosition;
    composition_ = newPosition < 0 ? QString() : text;
    if (newPosition >= 0) {
        change(newPosition, 0, int(text.size()));
    }
    // Qt's layout lays out the paragraph a composition changes at once, and tells then of a new
    // size; a short paragraph is laid out again here, as after an edit within it.
    const QTextBlock changed = document_.findBlock(changedAt);
    if (changed.isValid() && changed.length() - 1 <= kWholeParagraph) {
        QTextBlock(changed).setUserData(nullptr);
        wrapUpTo(changed, linesOf(changed), 0);
    }
}

int LineTable::charactersPerLine(const Lines& lines) const {
    if (lines.exact >= 3) {
        return std::max(1, lines.starts.at(lines.exact - 1) / (lines.exact - 1));
    }
    const qreal advance = QFontMetricsF(font_).horizontalAdvance(QChar(0x3042));
    return std::max(1, int(availableWidth_ / std::max<qreal>(advance, 1)));
}

int LineTable::charactersPerLineFrom(const Lines& lines, int from) const {
    constexpr int kSample = 128;
    const QString sample = lines.text.mid(from, kSample);
    const qreal advance = QFontMetricsF(font_).horizontalAdvance(sample);
    if (sample.size() < kSample || advance <= 0 || availableWidth_ <= 0) {
        return charactersPerLine(lines); // too little to go by: the guess by a kana's advance
    }
    return std::max(1, int(availableWidth_ * qreal(sample.size()) / advance));
}

int LineTable::estimatedCount(const Lines& lines) const {
    if (lines.provisional) {
        const Provisional& provisional = *lines.provisional;
        const int count = provisional.firstIndex + provisional.lineCount();
        if (provisional.reachesEnd) {
            return count;
        }
        return count +
               (lines.length - provisional.starts.last()) / charactersPerProvisionalLine(lines);
    }
    if (lines.isWhole() || (lines.tailReachesEnd && lines.hasTail())) {
        return int(lines.starts.size());
    }
    const int rest = lines.length - lines.starts.last();
    return int(lines.starts.size()) + std::max(0, rest / charactersPerLine(lines));
}

std::shared_ptr<QTextLayout> LineTable::layOut(const QString& text, int from, int to,
                                               bool rightToLeft, int compositionAt) const {
    auto layout = std::make_shared<QTextLayout>(text.mid(from, to - from), font_);
    QTextOption option = option_;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (compositionAt >= 0) {
        // Before laying out: formats split the text's items, as in Qt's paragraph layout.
        QList<QTextLayout::FormatRange> formats;
        for (QTextLayout::FormatRange format : compositionFormats_) {
            const int start = std::max(compositionAt + format.start, from);
            const int end = std::min(compositionAt + format.start + format.length, to);
            if (start < end) {
                format.start = start - from;
                format.length = end - start;
                formats.append(format);
            }
        }
        layout->setFormats(formats);
    }
    const qreal margin = documentMargin();
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(availableWidth_ > 0 ? availableWidth_ : qreal(INT_MAX));
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0) {
            height += qCeil(line.leading());
        }
    }
    layout->endLayout();
    return layout;
}

void LineTable::adopt(Lines& lines, int lineStart) const {
    // Old starts the rewrap has passed are gone; one it lands on brings the rest back.
    const auto tailBegin = lines.starts.begin() + lines.exact;
    const auto landed = std::lower_bound(tailBegin, lines.starts.end(), lineStart);
    const bool lands = landed != lines.starts.end() && *landed == lineStart;
    const bool realigns = lands && lines.starts.at(lines.exact - 1) >= lines.realignFrom;
    // One landed on too early to realign is passed too: the new start takes its place.
    const int passed = int(landed - tailBegin) + (lands && !realigns ? 1 : 0);
    const QList<qreal> gone = lines.widths.mid(lines.exact, passed);
    lines.starts.remove(lines.exact, passed);
    lines.heights.remove(lines.exact, passed);
    lines.widths.remove(lines.exact, passed);
    lines.measureWidestAfter(gone);
    lines.topsKnown = std::min(lines.topsKnown, lines.exact);
    if (realigns) {
        lines.exact = int(lines.starts.size());
        lines.level = lines.tailReachesEnd ? Level::Whole : Level::WrappedUpTo;
        lines.realignFrom = INT_MAX;
        return;
    }
    lines.starts.insert(lines.exact, lineStart);
    lines.heights.insert(lines.exact, 0);
    lines.widths.insert(lines.exact, 0);
    ++lines.exact;
    lines.level = Level::WrappedUpTo;
}

bool LineTable::runsBidi(const QTextBlock& block) const {
    Lines& lines = linesOf(block);
    if (!lines.textValid) {
        // A short paragraph keeps no text: it is read again, as cheaply as it is short.
        const QString text = displayText(block);
        return harunami::runsBidi(text, text.isRightToLeft());
    }
    if (!lines.runsBidi) {
        lines.runsBidi = harunami::runsBidi(lines.text, lines.rightToLeft);
    }
    return *lines.runsBidi;
}

void LineTable::forgetText(Lines& lines) {
    lines.textValid = false;
    lines.text.clear();
    lines.runsBidi.reset();
}

void LineTable::keepText(const QTextBlock& block, Lines& lines) const {
    if (!lines.textValid) {
        lines.text = displayText(block);
        lines.textValid = true;
        lines.runsBidi.reset();
        lines.rightToLeft = lines.text.isRightToLeft();
    }
}

std::shared_ptr<LineTable::Window> LineTable::newWindow(const QTextBlock& block, Lines& lines,
                                                        int firstLine, int to) const {
    keepText(block, lines);
    // Begun at a known line start no later than the start of the run of script that line
    // begins in, and ended no earlier than the end of the run it ends in: a line's height comes
    // from the fonts of the whole runs it touches, as Qt's layout measures its items.
    const int runStart = scriptRunStart(lines.text, lines.starts.at(firstLine));
    while (firstLine > 0 && lines.starts.at(firstLine) > runStart) {
        --firstLine;
    }
    if (to < lines.length) {
        to = std::min(lines.length, scriptRunEnd(lines.text, to));
    }
    auto window = std::make_shared<Window>();
    window->offset = lines.starts.at(firstLine);
    const bool composing = compositionPosition_ >= 0 && block.contains(compositionPosition_);
    window->layout = layOut(lines.text, window->offset, to, lines.rightToLeft,
                            composing ? compositionPosition_ - block.position() : -1);
    window->firstLine = firstLine;
    window->end = to;
    window->generation = generation_;
    return window;
}

void LineTable::wrapMore(const QTextBlock& block, Lines& lines, int wanted, int ahead) const {
    const int length = lines.length;
    const bool whole = length <= kWholeParagraph || lines.noContext;
    // Begun a line early: that line's break is known, and checks the stretch's context.
    int first = whole ? 0 : std::max(0, lines.exact - 2);
    if (whole) {
        lines.widest = -1;
        lines.starts = {0};
        lines.heights = {0};
        lines.widths = {0};
        lines.topsKnown = 1;
        lines.exact = 1;
        lines.level = Level::Estimated;
        lines.realignFrom = INT_MAX;
    }
    int from = lines.starts.at(first);
    // Half as much again as the lines asked for hold by the guess of a line, for narrower
    // characters; an eighth more once lines are measured, for lines that hold a few more.
    const qint64 reach = (qint64(std::clamp(wanted, 1, 1 << 20)) + ahead) *
                             charactersPerLine(lines) * (lines.exact >= 3 ? 9 : 12) / 8 +
                         64;
    int to = whole ? length : int(std::min<qint64>(length, from + reach));
    if (length - to < reach / 2) {
        to = length;
    }
    const std::shared_ptr<Window> window = newWindow(block, lines, first, to);
    first = window->firstLine;
    from = window->offset;
    to = window->end;
    const QTextLayout& layout = *window->layout;
    const int count = layout.lineCount();
    if (first < lines.exact - 1 &&
        (count < 2 || from + layout.lineAt(1).textStart() != lines.starts.at(first + 1))) {
        lines.noContext = true;
        wrapMore(block, lines, wanted, ahead);
        return;
    }
    int known = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        const int end = from + line.textStart() + line.textLength();
        const bool last = i == count - 1;
        if (to < length && (last || end > to - kLookAhead)) {
            break;
        }
        const int index = first + i;
        ++known;
        if (index < lines.exact - 1) {
            continue;
        }
        const qreal before = std::exchange(lines.widths[index], line.naturalTextWidth());
        lines.widest = std::max(lines.widest, line.naturalTextWidth());
        lines.measureWidestAfter(before);
        lines.heights[index] = stackedHeight(line);
        lines.topsKnown = std::min(lines.topsKnown, index + 1);
        if (last) {
            const QList<qreal> gone = lines.widths.mid(lines.exact);
            lines.starts.resize(lines.exact);
            lines.heights.resize(lines.exact);
            lines.widths.resize(lines.exact);
            lines.measureWidestAfter(gone);
            lines.level = Level::Whole;
            break;
        }
        adopt(lines, end);
        if (lines.exact - 1 > index + 1) {
            break; // the old lines from here on stand
        }
    }
    window->lineCount = known;
    windows_.insert(block.fragmentIndex(), window);
    if (lines.isWhole()) {
        lines.tailReachesEnd = false;
        lines.realignFrom = INT_MAX;
    }
    reconcileProvisional(block, lines);
    const bool widthTold = noteLaidOutWidth(block, lines);
    const int lineCount = estimatedCount(lines);
    const bool lineCountChanges = lineCount != block.lineCount();
    if (lineCountChanges) {
        QTextBlock(block).setLineCount(lineCount);
    }
    Q_ASSERT(holdsItsInvariant(block));
    if ((lineCountChanges || widthTold) && lineCountChanged_) {
        lineCountChanged_();
    }
}

bool LineTable::noteLaidOutWidth(const QTextBlock& block, Lines& lines) const {
    // Qt's layout widens the document by a paragraph's widest line and its margins; when the
    // widest paragraph gets narrower it measures every paragraph laid out, each line with 8
    // pixels more, and one not laid out as nothing: the widest of those laid out is kept.
    if (lines.widest >= 0) {
        laidOutWidths_.note(lines.widthPlace, block, lines.widest);
    } else {
        lines.widthPlace.leave();
    }
    const int number = block.blockNumber();
    const qreal width = lines.widest + 2 * documentMargin();
    if (width > documentWidth_) {
        documentWidth_ = width;
        widestBlock_ = number;
        return true;
    }
    if (number == widestBlock_ && width < documentWidth_) {
        // Told even when another paragraph is as wide as this one was.
        const std::optional<LaidOutWidths::Widest> widest = laidOutWidths_.widest();
        documentWidth_ = widest ? widest->width + 8 : 0;
        if (widest) {
            widestBlock_ = widest->block.blockNumber();
        }
        return widest.has_value();
    }
    return false;
}

void LineTable::wrapUpTo(const QTextBlock& block, Lines& lines, int index, int ahead) const {
    if (lines.length - lines.starts.at(lines.exact - 1) <= kCountedWhole) {
        index = INT_MAX - 2;
    }
    while (!lines.fullyKnown(index) && !lines.isWhole()) {
        const int before = lines.exact;
        wrapMore(block, lines, index - lines.exact + 2, ahead);
        if (lines.exact == before && !lines.isWhole()) {
            if (ahead < kLinesAhead) {
                ahead = kLinesAhead; // lines far narrower than guessed: wrap further first
                continue;
            }
            lines.noContext = true; // no progress: lay the paragraph out whole next time
        }
    }
}

LineTable::Window& LineTable::windowFor(const QTextBlock& block, Lines& lines, int index) const {
    const auto found = windows_.constFind(block.fragmentIndex());
    if (found != windows_.constEnd() && found.value()->covers(index, generation_)) {
        return *found.value();
    }
    wrapUpTo(block, lines, index + kLinesAhead);
    const auto wrapped = windows_.constFind(block.fragmentIndex());
    if (wrapped != windows_.constEnd() && wrapped.value()->covers(index, generation_)) {
        return *wrapped.value();
    }
    const int first = std::max(0, index - 1);
    const int lastWanted = index + kLinesAhead;
    const int to = lastWanted + 1 < lines.exact ? lines.starts.at(lastWanted + 1) : lines.length;
    const std::shared_ptr<Window> window = newWindow(block, lines, first, to);
    int known = 0;
    for (int i = 0; i < window->layout->lineCount(); ++i) {
        const int line = window->firstLine + i;
        const bool lastOfWindow = i == window->layout->lineCount() - 1;
        if (!lines.fullyKnown(line) || (window->end < lines.length && lastOfWindow) ||
            window->offset + window->layout->lineAt(i).textStart() != lines.starts.at(line)) {
            break;
        }
        ++known;
    }
    window->lineCount = known;
    if (windows_.size() > 256) {
        windows_.clear();
    }
    windows_.insert(block.fragmentIndex(), window);
    return *window;
}

void LineTable::layOut(const QTextBlock& block) const {
    // Where a provisional stretch counts the paragraph's lines (the view is far into it), its
    // start is laid out only to be measured, never drawn from here: a line is enough, where a
    // stretch to scroll on through is most of the work of a resize.
    Lines& lines = linesOf(block);
    wrapUpTo(block, lines, 0, lines.provisional ? kLinesMeasured : kLinesAhead);
}

int LineTable::completeLineCount(const QTextBlock& block) const {
    Lines& lines = linesOf(block);
    wrapUpTo(block, lines, INT_MAX - 2);
    return lines.exact;
}

bool LineTable::isWrappedWhole(const QTextBlock& block) const {
    Lines& lines = linesOf(block);
    if (!lines.isWhole() && lines.length - lines.starts.at(lines.exact - 1) <= kCountedWhole) {
        wrapUpTo(block, lines, INT_MAX - 2);
    }
    return lines.isWhole();
}

bool LineTable::hasLine(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    if (const Provisional* provisional = provisionalHolding(block, lines, index)) {
        return index < provisional->firstIndex + provisional->lineCount();
    }
    wrapUpTo(block, lines, index);
    return index < lines.exact;
}

int LineTable::lineIndexWithin(const QTextBlock& block, int index) const {
    if (hasLine(block, index)) {
        return index;
    }
    // hasLine() left the paragraph whole or with a provisional stretch run on to its end.
    return knownLineCount(block) - 1;
}

TextLine LineTable::line(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    if (const Provisional* provisional = provisionalHolding(block, lines, index)) {
        const int k = std::min(index - provisional->firstIndex, provisional->lineCount() - 1);
        const int start = provisional->starts.at(k);
        const int end =
            k + 1 < provisional->lineCount() ? provisional->starts.at(k + 1) : lines.length;
        return {block.position() + start, end - start};
    }
    wrapUpTo(block, lines, index);
    const int clamped = std::clamp(index, 0, lines.exact - 1);
    const int start = lines.starts.at(clamped);
    const int end = clamped + 1 < lines.exact ? lines.starts.at(clamped + 1) : lines.length;
    return {block.position() + start, end - start};
}

PlacedLine LineTable::placedLine(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    if (const Provisional* provisional = provisionalHolding(block, lines, index)) {
        const int clamped = std::min(index, provisional->firstIndex + provisional->lineCount() - 1);
        Window& window = provisionalWindowFor(block, lines, clamped);
        return {window.layout, clamped - window.firstLine, window.offset};
    }
    wrapUpTo(block, lines, index);
    const int clamped = std::clamp(index, 0, lines.exact - 1);
    Window& window = windowFor(block, lines, clamped);
    return {window.layout, clamped - window.firstLine, window.offset};
}

int LineTable::lineIndexAt(const QTextBlock& block, int positionInBlock) const {
    Lines& lines = linesOf(block);
    if (isFarFromTheWrapped(lines, positionInBlock)) {
        beginStretch(block, lines, positionInBlock);
    }
    if (lines.provisional && positionInBlock >= lines.starts.at(lines.exact - 1) + kNearTheKnown &&
        (positionInBlock >= lines.provisional->starts.first() ||
         wrapProvisionalBack(block, lines, positionInBlock))) {
        Provisional& provisional = *lines.provisional;
        while (!provisional.reachesEnd && provisional.starts.last() <= positionInBlock) {
            const int ahead =
                (positionInBlock - provisional.starts.last()) / charactersPerLine(lines);
            wrapProvisionalOn(block, lines, ahead + 1);
        }
        const auto after =
            std::upper_bound(provisional.starts.begin(), provisional.starts.end(), positionInBlock);
        return provisional.firstIndex + int(after - provisional.starts.begin()) - 1;
    }
    while (!lines.isWhole() && lines.starts.at(lines.exact - 1) <= positionInBlock) {
        const int ahead =
            (positionInBlock - lines.starts.at(lines.exact - 1)) / charactersPerLine(lines);
        wrapUpTo(block, lines, lines.exact + ahead);
    }
    const auto after =
        std::upper_bound(lines.starts.begin(), lines.starts.begin() + lines.exact, positionInBlock);
    return std::max(0, int(after - lines.starts.begin()) - 1);
}

qreal LineTable::lineHeight(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    if (const Provisional* provisional = provisionalHolding(block, lines, index)) {
        return provisional->heights.at(
            std::min(index - provisional->firstIndex, provisional->lineCount() - 1));
    }
    wrapUpTo(block, lines, index);
    return lines.heights.at(std::clamp(index, 0, lines.exact - 1));
}

qreal LineTable::paragraphHeight(const QTextBlock& block, bool wrap) const {
    // A guess needs no entry: far out of view, a novel's every paragraph would get one.
    const auto* lines = static_cast<const Lines*>(block.userData());
    const bool whole = lines != nullptr && lines->generation == generation_ && lines->isWhole();
    if (wrap || whole) {
        return lineTop(block, completeLineCount(block));
    }
    return std::max(1, block.lineCount()) * QFontMetricsF(font_).lineSpacing();
}

qreal LineTable::lineTop(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    if (const Provisional* provisional = provisionalHolding(block, lines, index)) {
        // The lines between the known ones and the stretch at the font's line spacing.
        const int unknown = provisional->firstIndex - (lines.exact - 1);
        const qreal before =
            lineTop(block, lines.exact - 1) + unknown * QFontMetricsF(font_).lineSpacing();
        return before + provisional->tops.at(
                            std::min(index - provisional->firstIndex, provisional->lineCount()));
    }
    if (index > 0) {
        wrapUpTo(block, lines, index - 1);
    }
    const int wanted = std::clamp(index, 0, lines.exact);
    lines.tops.resize(std::max<qsizetype>(lines.tops.size(), wanted + 1));
    for (; lines.topsKnown <= wanted; ++lines.topsKnown) {
        lines.tops[lines.topsKnown] =
            lines.tops.at(lines.topsKnown - 1) + lines.heights.at(lines.topsKnown - 1);
    }
    return lines.tops.at(wanted);
}

bool LineTable::wrapOn(const QTextBlock& block, int lines) const {
    const auto* kept = static_cast<const Lines*>(block.userData());
    if ((kept != nullptr && kept->generation == generation_) ||
        block.length() - 1 > kWholeParagraph) {
        Lines& known = linesOf(block);
        wrapUpTo(block, known, known.exact - 1 + lines);
        return known.isWhole();
    }
    // A short paragraph counted at this width and font, and not changed since, is not counted
    // again: the writer's every pause would otherwise lay out a long text's every line anew.
    // Its block's user state holds the generation it was counted in (noteChange clears it).
    if (block.userState() == generation_) {
        return true;
    }
    const QString text = displayText(block);
    const bool composing = compositionPosition_ >= 0 && block.contains(compositionPosition_);
    QTextBlock(block).setUserState(composing ? -1 : generation_);
    const int count = surelyFitsOnALine(text)
                          ? 1
                          : layOut(text, 0, int(text.size()), text.isRightToLeft(),
                                   composing ? compositionPosition_ - block.position() : -1)
                                ->lineCount();
    if (count != block.lineCount()) {
        QTextBlock(block).setLineCount(count);
        if (lineCountChanged_) {
            lineCountChanged_();
        }
    }
    return true;
}

bool LineTable::surelyFitsOnALine(const QString& text) const {
    return availableWidth_ <= 0 || (qreal(text.size()) * widestAdvance_ <= availableWidth_ &&
                                    !text.contains(QLatin1Char('\t')));
}

bool LineTable::holdsItsInvariant(const QTextBlock& block) const {
    const auto* lines = static_cast<const Lines*>(block.userData());
    if (lines == nullptr || lines->generation != generation_) {
        return true; // unknown: nothing held
    }
    const int length = int(displayText(block).size());
    return holdsInvariant(*lines, length) && provisionalHoldsInvariant(*lines, length) &&
           (!lines->isWhole() || block.lineCount() == lines->exact) &&
           windowsHoldInvariant(block, *lines, length);
}

namespace {

// Whether the first `lineCount` lines of `layout`, laid out from `offset`, are lines `first`.. of
// `starts`, each ended at the next start or, the last of `starts`, at `length`; `withEnds`: how
// many of `starts` have an end.
bool windowLaysOut(const std::shared_ptr<QTextLayout>& layout, int offset, int lineCount,
                   std::span<const int> starts, int first, int withEnds, int length) {
    if (lineCount == 0) {
        return true; // kept for no line
    }
    if (first < 0 || first + lineCount > withEnds || layout->lineCount() < lineCount ||
        offset != starts[first]) {
        return false;
    }
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = layout->lineAt(i);
        const int index = first + i;
        const int end = index + 1 < int(starts.size()) ? starts[index + 1] : length;
        if (offset + line.textStart() != starts[index] ||
            offset + line.textStart() + line.textLength() != end) {
            return false;
        }
    }
    return true;
}

} // namespace

bool LineTable::windowsHoldInvariant(const QTextBlock& block, const Lines& lines,
                                     int length) const {
    const auto known = windows_.constFind(block.fragmentIndex());
    if (known != windows_.constEnd() && known.value()->generation == generation_) {
        const Window& window = *known.value();
        const std::span<const int> starts(lines.starts.constData(), lines.exact);
        const int withEnds = lines.isWhole() ? lines.exact : lines.exact - 1;
        if (!windowLaysOut(window.layout, window.offset, window.lineCount, starts, window.firstLine,
                           withEnds, length)) {
            return false;
        }
    }
    for (const int slot : {0, 1}) {
        const auto found = windows_.constFind(provisionalKey(block, slot));
        if (found == windows_.constEnd() || found.value()->generation != generation_) {
            continue;
        }
        const Window& window = *found.value();
        if (!lines.provisional) {
            if (window.lineCount > 0) {
                return false; // lines of a stretch no longer held
            }
            continue;
        }
        const Provisional& provisional = *lines.provisional;
        if (!windowLaysOut(
                window.layout, window.offset, window.lineCount,
                std::span<const int>(provisional.starts.constData(), provisional.starts.size()),
                window.firstLine - provisional.firstIndex, provisional.knownLines(), length)) {
            return false;
        }
    }
    return true;
}

bool LineTable::holdsInvariant(const Lines& lines, int length) {
    const qsizetype count = lines.starts.size();
    if (count < 1 || lines.starts.at(0) != 0 || lines.heights.size() != count ||
        lines.widths.size() != count || lines.exact < 1 || lines.exact > count) {
        return false;
    }
    if (lines.widest >= 0 &&
        lines.widest != *std::max_element(lines.widths.begin(), lines.widths.end())) {
        return false;
    }
    for (qsizetype i = 1; i < count; ++i) {
        if (lines.starts.at(i) <= lines.starts.at(i - 1) || lines.starts.at(i) > length) {
            return false;
        }
    }
    const int known = lines.isWhole() ? lines.exact : lines.exact - 1;
    for (int i = 0; i < known; ++i) {
        if (lines.heights.at(i) <= 0) {
            return false;
        }
    }
    const bool levelFits = lines.level == Level::Estimated     ? lines.exact == 1
                           : lines.level == Level::WrappedUpTo ? lines.exact > 1
                                                               : !lines.hasTail();
    if (!levelFits || lines.topsKnown < 1 || lines.topsKnown > known + 1 ||
        lines.tops.size() < lines.topsKnown) {
        return false;
    }
    // A whole paragraph's tops may run one past its last line, to its height: no height is
    // read past the last top checked.
    qreal top = 0;
    for (int i = 0; i < lines.topsKnown; ++i) {
        if (lines.tops.at(i) != top) {
            return false;
        }
        if (i + 1 < lines.topsKnown) {
            top += lines.heights.at(i);
        }
    }
    return true;
}

} // namespace harunami

namespace harunami {

// ---- Provisional lines ----

int LineTable::lineIndexNear(const QTextBlock& block, int positionInBlock) const {
    Lines& lines = linesOf(block);
    const int known = lines.starts.at(lines.exact - 1);
    const bool nearAStretch =
        lines.provisional && positionInBlock >= lines.provisional->starts.first() - kNearTheKnown &&
        positionInBlock < lines.provisional->starts.last() + kNearTheKnown;
    // A paragraph whose rest is short enough to be wrapped to its end is wrapped exactly.
    const bool countedWhole = lines.length - known <= kCountedWhole;
    if (!lines.isWhole() && !countedWhole && positionInBlock >= known + kNearTheKnown &&
        !nearAStretch) {
        beginStretch(block, lines, positionInBlock);
    }
    return lineIndexAt(block, positionInBlock);
}

void LineTable::beginStretch(const QTextBlock& block, Lines& lines, int positionInBlock,
                             int index) const {
    keepText(block, lines);
    const int known = lines.starts.at(lines.exact - 1);
    const int perLine = charactersPerLine(lines);
    // Begun some lines before the place, so that the lines above it are there to show, and
    // far enough from the known lines that a script run begun there starts past them.
    const int from =
        scriptRunStart(lines.text, std::max(lines.starts.last() + kNearTheKnown * 3 / 4,
                                            positionInBlock - kLinesBefore * perLine));
    Provisional provisional;
    provisional.firstIndex =
        index < 0 ? lines.exact - 1 + std::max(1, (from - known) / perLine)
                  : std::max(lines.exact, index - (positionInBlock - from) / perLine);
    provisional.starts = {from};
    provisional.heights = {0};
    provisional.widths = {0};
    sumProvisionalTops(provisional);
    lines.provisional = std::move(provisional);
    forgetProvisionalWindows(block);
}

bool LineTable::isFarFromTheWrapped(const Lines& lines, int positionInBlock) const {
    // An old tail counts as wrapped: wrapping on soon lands on one of its starts and takes the
    // rest in.
    const int wrapped = lines.starts.last();
    if (lines.isWhole() || lines.length - wrapped <= kCountedWhole ||
        positionInBlock < wrapped + kAJumpAway) {
        return false;
    }
    return !lines.provisional || positionInBlock < lines.provisional->starts.first() - kAJumpAway ||
           positionInBlock >= lines.provisional->starts.last() + kAJumpAway;
}

bool LineTable::standApart(const QTextBlock& block, int a, int b) const {
    const Lines& lines = linesOf(block);
    const int wrapped = lines.starts.last();
    return !lines.isWhole() && lines.length - wrapped > kCountedWhole &&
           std::min(a, b) >= wrapped + kAJumpAway && std::abs(a - b) >= kAJumpAway;
}

bool LineTable::isFarLine(const QTextBlock& block, int index) const {
    return positionOfFarLine(linesOf(block), index) >= 0;
}

int LineTable::positionOfFarLine(const Lines& lines, int index) const {
    if (lines.isWhole() || index < lines.exact) {
        return -1;
    }
    // As estimatedCount() counts the lines, so that the scroll bar's last line is the end.
    qint64 position = lines.starts.at(lines.exact - 1) +
                      qint64(index - (lines.exact - 1)) * charactersPerLine(lines);
    if (lines.provisional && index >= lines.provisional->firstIndex) {
        const Provisional& provisional = *lines.provisional;
        const int last = provisional.firstIndex + provisional.lineCount() - 1;
        if (index <= last) {
            return -1;
        }
        position =
            provisional.starts.last() + qint64(index - last) * charactersPerProvisionalLine(lines);
    }
    const int clamped = int(std::min<qint64>(position, lines.length));
    return isFarFromTheWrapped(lines, clamped) ? clamped : -1;
}

int LineTable::charactersPerProvisionalLine(const Lines& lines) const {
    const Provisional& provisional = *lines.provisional;
    if (provisional.lineCount() < 3) {
        return charactersPerLine(lines);
    }
    const int spanned = provisional.starts.last() - provisional.starts.first();
    return std::max(1, spanned / (provisional.lineCount() - 1));
}

int LineTable::lastLinesWithin(const QTextBlock& block, qreal room) const {
    Lines& lines = linesOf(block);
    QList<qreal>::const_iterator begin;
    int count = 0;
    if (lines.provisional && lines.provisional->reachesEnd) {
        begin = lines.provisional->tops.cbegin();
        count = lines.provisional->lineCount();
    } else if (lines.isWhole()) {
        lineTop(block, lines.exact); // sums the tops, which the heights of a whole one give
        begin = lines.tops.cbegin();
        count = lines.exact;
    } else {
        return -1;
    }
    const qreal bottom = *(begin + count);
    const int first = int(std::partition_point(begin, begin + count + 1,
                                               [&](qreal top) { return bottom - top > room; }) -
                          begin);
    return first == 0 ? -1 : count - first;
}

int LineTable::knownLineCount(const QTextBlock& block) const {
    const Lines& lines = linesOf(block);
    if (lines.isWhole()) {
        return lines.exact;
    }
    if (lines.provisional && lines.provisional->reachesEnd) {
        return lines.provisional->firstIndex + lines.provisional->lineCount();
    }
    return -1;
}

bool LineTable::isProvisional(const QTextBlock& block, int index) const {
    const auto* lines = static_cast<const Lines*>(block.userData());
    return lines != nullptr && lines->generation == generation_ && lines->provisional &&
           index >= lines->provisional->firstIndex;
}

LineTable::Provisional* LineTable::provisionalHolding(const QTextBlock& block, Lines& lines,
                                                      int index) const {
    if (const int far = positionOfFarLine(lines, index); far >= 0) {
        beginStretch(block, lines, far, index);
    }
    if (!lines.provisional || index < lines.exact) {
        return nullptr;
    }
    while (index < lines.provisional->firstIndex) {
        // Lines just before the stretch, wrapped from as many lines before it and some more.
        const Provisional& provisional = *lines.provisional;
        const qint64 back = (qint64(provisional.firstIndex - index) + kLinesAhead) *
                            charactersPerLine(lines) * 3 / 2;
        const int from = int(std::max<qint64>(0, provisional.starts.first() - back));
        if (!wrapProvisionalBack(block, lines, from)) {
            return nullptr;
        }
    }
    Provisional& provisional = *lines.provisional;
    while (!provisional.reachesEnd && index - provisional.firstIndex >= provisional.knownLines()) {
        wrapProvisionalOn(block, lines,
                          index - provisional.firstIndex - provisional.knownLines() + 1);
    }
    return &provisional;
}

bool LineTable::wrapProvisionalOn(const QTextBlock& block, Lines& lines, int wanted) const {
    Provisional& provisional = *lines.provisional;
    keepText(block, lines);
    const int length = lines.length;
    const int last = provisional.lineCount() - 1;
    const int lastStart = provisional.starts.at(last);
    // Begun at a line of the stretch no later than the start of the run the last line begins
    // in, as a known stretch is, and not before the seam that line follows.
    const int seam =
        provisional.seams.isEmpty() ? provisional.starts.first() : provisional.seams.last();
    const int runStart = std::max(seam, scriptRunStart(lines.text, lastStart));
    int first = last;
    while (first > 0 && provisional.starts.at(first) > runStart) {
        --first;
    }
    const int from = provisional.starts.at(first);
    const bool composing = compositionPosition_ >= 0 && block.contains(compositionPosition_);
    // The characters a line holds, measured on the stretch's lines once it has some, else on
    // the text it goes on with; an eighth more, for lines that hold a few more.
    const qint64 perLine =
        qint64(provisional.lineCount() >= 3 ? charactersPerProvisionalLine(lines)
                                            : charactersPerLineFrom(lines, lastStart)) *
        9 / 8;
    for (qint64 asked = std::clamp(wanted, 1, 1 << 20);; asked *= 8) {
        // A view's lines past those asked for, not a known stretch's many: a stretch begun
        // anew after each width or font is wrapped only about the view.
        const qint64 reach = (asked + kLinesBefore) * perLine + 64;
        int to = int(std::min<qint64>(length, lastStart + reach));
        if (length - to < reach / 2) {
            to = length;
        }
        if (to < length) {
            to = std::min(length, scriptRunEnd(lines.text, to));
        }
        const std::shared_ptr<QTextLayout> layout =
            layOut(lines.text, from, to, lines.rightToLeft,
                   composing ? compositionPosition_ - block.position() : -1);
        bool progressed = false;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = from + line.textStart() + line.textLength();
            const bool lastOfLayout = i == layout->lineCount() - 1;
            if (to < length && (lastOfLayout || end > to - kLookAhead)) {
                break;
            }
            // Lines before the last one known are known; an empty last line begins there.
            if (end <= provisional.starts.last() &&
                from + line.textStart() != provisional.starts.last()) {
                continue;
            }
            provisional.heights.last() = stackedHeight(line);
            provisional.widths.last() = line.naturalTextWidth();
            progressed = true;
            if (lastOfLayout) {
                provisional.reachesEnd = true;
                break;
            }
            provisional.starts.append(end);
            provisional.heights.append(0);
            provisional.widths.append(0);
        }
        if (progressed || to == length) {
            keepProvisionalLayout(block, lines, layout, first, to);
            break;
        }
    }
    sumProvisionalTops(provisional);
    noteLineCount(block, lines);
    Q_ASSERT(holdsItsInvariant(block));
    return true;
}

bool LineTable::wrapProvisionalBack(const QTextBlock& block, Lines& lines, int from) const {
    Provisional& provisional = *lines.provisional;
    const int known = lines.starts.at(lines.exact - 1);
    const int end = provisional.starts.first();
    if (std::min(from, end - 1) < known + kNearTheKnown) {
        return false; // the known lines are near enough to be wrapped on to there
    }
    keepText(block, lines);
    from = scriptRunStart(lines.text, std::min(from, end - 1));
    // Ended at the stretch's start, a seam: the last line may end there short of its width.
    const bool composing = compositionPosition_ >= 0 && block.contains(compositionPosition_);
    const std::shared_ptr<QTextLayout> layout =
        layOut(lines.text, from, end, lines.rightToLeft,
               composing ? compositionPosition_ - block.position() : -1);
    QList<int> starts;
    QList<qreal> heights;
    QList<qreal> widths;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        starts.append(from + line.textStart());
        heights.append(stackedHeight(line));
        widths.append(line.naturalTextWidth());
    }
    provisional.seams.prepend(end);
    provisional.starts = starts + provisional.starts;
    provisional.heights = heights + provisional.heights;
    provisional.widths = widths + provisional.widths;
    // The lines already given keep their numbers, unless the guess left too few before them.
    provisional.firstIndex = std::max(lines.exact, provisional.firstIndex - int(starts.size()));
    sumProvisionalTops(provisional);
    forgetProvisionalWindows(block);
    noteLineCount(block, lines);
    Q_ASSERT(holdsItsInvariant(block));
    return true;
}

void LineTable::reconcileProvisional(const QTextBlock& block, Lines& lines) const {
    if (!lines.provisional) {
        return;
    }
    Provisional& provisional = *lines.provisional;
    if (lines.isWhole()) {
        lines.provisional.reset();
        forgetProvisionalWindows(block);
        return;
    }
    const int known = lines.starts.at(lines.exact - 1);
    if (known < provisional.starts.first()) {
        if (provisional.firstIndex < lines.exact) {
            provisional.firstIndex = lines.exact; // moved on past the known lines
            forgetProvisionalWindows(block);
        }
        return;
    }
    forgetProvisionalWindows(block);
    const int reached =
        int(std::lower_bound(provisional.starts.begin(), provisional.starts.end(), known) -
            provisional.starts.begin());
    if (reached < provisional.lineCount() && provisional.starts.at(reached) == known) {
        // Landed: the stretch's lines from here are the paragraph's own, up to its next seam,
        // whose line was made to end there.
        const auto seam =
            std::upper_bound(provisional.seams.begin(), provisional.seams.end(), known);
        const int taken = seam == provisional.seams.end()
                              ? provisional.lineCount()
                              : int(std::lower_bound(provisional.starts.begin(),
                                                     provisional.starts.end(), *seam) -
                                    provisional.starts.begin());
        const QList<qreal> gone = lines.widths.mid(lines.exact - 1);
        lines.starts.resize(lines.exact);
        lines.heights.resize(lines.exact);
        lines.widths.resize(lines.exact);
        lines.starts.append(provisional.starts.mid(reached + 1, taken - reached - 1));
        lines.heights.removeLast();
        lines.heights.append(provisional.heights.mid(reached, taken - reached));
        lines.widths.removeLast();
        lines.widths.append(provisional.widths.mid(reached, taken - reached));
        lines.measureWidestAfter(gone);
        for (int i = reached; i < taken; ++i) {
            lines.widest = std::max(lines.widest, provisional.widths.at(i));
        }
        lines.exact = int(lines.starts.size());
        if (taken == provisional.lineCount()) {
            lines.level = provisional.reachesEnd ? Level::Whole : Level::WrappedUpTo;
            if (!provisional.reachesEnd) {
                lines.heights.last() = 0; // its line's end is not known yet
            }
            lines.provisional.reset();
            if (lines.isWhole()) {
                lines.tailReachesEnd = false;
                lines.realignFrom = INT_MAX;
            }
            return;
        }
        lines.heights.last() = 0; // the line made to end at the seam is wrapped again
        lines.setPartialLevel();
        provisional.seams.erase(provisional.seams.begin(), seam + 1);
        provisional.firstIndex += taken;
        provisional.starts.remove(0, taken);
        provisional.heights.remove(0, taken);
        provisional.widths.remove(0, taken);
    } else {
        // Passed: those lines were not Qt's.
        if (reached == provisional.lineCount()) {
            lines.provisional.reset();
            return;
        }
        provisional.firstIndex += reached;
        provisional.starts.remove(0, reached);
        provisional.heights.remove(0, reached);
        provisional.widths.remove(0, reached);
        provisional.seams.erase(provisional.seams.begin(),
                                std::upper_bound(provisional.seams.begin(), provisional.seams.end(),
                                                 provisional.starts.first()));
    }
    provisional.firstIndex = std::max(provisional.firstIndex, lines.exact);
    sumProvisionalTops(provisional);
}

void LineTable::shiftProvisional(Lines& lines, int at, int removed, int added) {
    if (!lines.provisional) {
        return;
    }
    Provisional& provisional = *lines.provisional;
    if (at < provisional.starts.first()) {
        if (at + removed > provisional.starts.first()) {
            lines.provisional.reset(); // the change took the place the stretch was begun at
            return;
        }
        const int delta = added - removed;
        for (int& start : provisional.starts) {
            start += delta;
        }
        for (int& seam : provisional.seams) {
            seam += delta;
        }
    } else {
        // As the known lines: those before the one before the changed line keep their breaks,
        // and the rest is wrapped again when asked for.
        const int keep = std::max(1, lineHolding(provisional.starts, at));
        provisional.starts.resize(keep);
        provisional.heights.resize(keep);
        provisional.widths.resize(keep);
        provisional.heights.last() = 0;
        provisional.widths.last() = 0;
        provisional.reachesEnd = false;
        provisional.seams.erase(std::upper_bound(provisional.seams.begin(), provisional.seams.end(),
                                                 provisional.starts.last()),
                                provisional.seams.end());
    }
    if (provisional.starts.first() <= lines.starts.last()) {
        lines.provisional.reset();
        return;
    }
    sumProvisionalTops(provisional);
}

void LineTable::sumProvisionalTops(Provisional& provisional) {
    provisional.tops.resize(provisional.lineCount() + 1);
    provisional.tops[0] = 0;
    for (int i = 0; i < provisional.lineCount(); ++i) {
        provisional.tops[i + 1] = provisional.tops.at(i) + provisional.heights.at(i);
    }
}

LineTable::Window& LineTable::provisionalWindowFor(const QTextBlock& block, Lines& lines,
                                                   int index) const {
    for (const int slot : {0, 1}) {
        const auto found = windows_.constFind(provisionalKey(block, slot));
        if (found != windows_.constEnd() && found.value()->covers(index, generation_)) {
            return *found.value();
        }
    }
    const Provisional& provisional = *lines.provisional;
    keepText(block, lines);
    const int k = index - provisional.firstIndex;
    const int start = provisional.starts.at(k);
    // From some lines before, for a walk up the lines, no later than the start of the script
    // run the first begins in, and never across a seam.
    const auto seamAfter =
        std::upper_bound(provisional.seams.begin(), provisional.seams.end(), start);
    const int seamBefore =
        seamAfter == provisional.seams.begin() ? provisional.starts.first() : *(seamAfter - 1);
    const int seamEnd = seamAfter == provisional.seams.end() ? lines.length : *seamAfter;
    const int segmentStart =
        int(std::lower_bound(provisional.starts.begin(), provisional.starts.end(), seamBefore) -
            provisional.starts.begin());
    int first = std::max(segmentStart, k - kLinesBefore);
    const int runStart =
        std::max(seamBefore, scriptRunStart(lines.text, provisional.starts.at(first)));
    while (first > segmentStart && provisional.starts.at(first) > runStart) {
        --first;
    }
    const int lastWanted = std::min(k + kLinesAhead, provisional.knownLines() - 1);
    int to = lastWanted + 1 < provisional.lineCount() ? provisional.starts.at(lastWanted + 1)
                                                      : lines.length;
    if (to < lines.length) {
        to = std::min(lines.length, scriptRunEnd(lines.text, to));
    }
    to = std::min(to, seamEnd);
    const bool composing = compositionPosition_ >= 0 && block.contains(compositionPosition_);
    const auto layOutFrom = [&](int firstInStretch, int end) {
        return layOut(lines.text, provisional.starts.at(firstInStretch), end, lines.rightToLeft,
                      composing ? compositionPosition_ - block.position() : -1);
    };
    keepProvisionalLayout(block, lines, layOutFrom(first, to), first, to);
    const auto kept = windows_.constFind(provisionalKey(block));
    if (!kept.value()->covers(index, generation_)) {
        // Wrapped otherwise from there than when the stretch was: the line by itself.
        const int end =
            k + 1 < provisional.lineCount() ? provisional.starts.at(k + 1) : lines.length;
        keepProvisionalLayout(block, lines, layOutFrom(k, end), k, end);
    }
    return *windows_.constFind(provisionalKey(block)).value();
}

void LineTable::keepProvisionalWindow(const QTextBlock& block,
                                      std::shared_ptr<Window> window) const {
    if (windows_.size() > 256) {
        windows_.clear();
    }
    const auto last = windows_.constFind(provisionalKey(block));
    if (last != windows_.constEnd()) {
        windows_.insert(provisionalKey(block, 1), last.value());
    }
    windows_.insert(provisionalKey(block), std::move(window));
}

void LineTable::forgetProvisionalWindows(const QTextBlock& block) const {
    windows_.remove(provisionalKey(block));
    windows_.remove(provisionalKey(block, 1));
}

void LineTable::keepProvisionalLayout(const QTextBlock& block, const Lines& lines,
                                      std::shared_ptr<QTextLayout> layout, int first,
                                      int to) const {
    const Provisional& provisional = *lines.provisional;
    auto window = std::make_shared<Window>();
    window->offset = provisional.starts.at(first);
    window->firstLine = provisional.firstIndex + first;
    window->end = to;
    window->generation = generation_;
    // The lines of the layout that are lines of the stretch, their ends included.
    int known = 0;
    for (int i = 0; i < layout->lineCount() && first + i < provisional.knownLines(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const int index = first + i;
        const int end =
            index + 1 < provisional.lineCount() ? provisional.starts.at(index + 1) : lines.length;
        if (window->offset + line.textStart() != provisional.starts.at(index) ||
            window->offset + line.textStart() + line.textLength() != end) {
            break;
        }
        ++known;
    }
    window->lineCount = known;
    window->layout = std::move(layout);
    keepProvisionalWindow(block, std::move(window));
}

void LineTable::noteLineCount(const QTextBlock& block, const Lines& lines) const {
    const int count = estimatedCount(lines);
    if (count != block.lineCount()) {
        QTextBlock(block).setLineCount(count);
        if (lineCountChanged_) {
            lineCountChanged_();
        }
    }
}

bool LineTable::provisionalHoldsInvariant(const Lines& lines, int length) {
    if (!lines.provisional) {
        return true;
    }
    const Provisional& provisional = *lines.provisional;
    const qsizetype count = provisional.starts.size();
    if (lines.isWhole() || count < 1 || provisional.heights.size() != count ||
        provisional.widths.size() != count || provisional.tops.size() != count + 1 ||
        provisional.firstIndex < lines.exact || provisional.starts.first() <= lines.starts.last() ||
        provisional.starts.last() > length) {
        return false;
    }
    for (qsizetype i = 1; i < count; ++i) {
        if (provisional.starts.at(i) <= provisional.starts.at(i - 1)) {
            return false;
        }
    }
    qreal top = 0;
    for (int i = 0; i < count; ++i) {
        if ((i < provisional.knownLines() && provisional.heights.at(i) <= 0) ||
            provisional.tops.at(i) != top) {
            return false;
        }
        top += provisional.heights.at(i);
    }
    if (provisional.tops.at(count) != top) {
        return false;
    }
    return std::all_of(provisional.seams.begin(), provisional.seams.end(), [&](int seam) {
        return seam > provisional.starts.first() &&
               std::binary_search(provisional.starts.begin(), provisional.starts.end(), seam);
    });
}

} // namespace harunami
