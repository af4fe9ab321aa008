#include "platform/text_view/private/line_table.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace harunami {
namespace {

// Paragraphs up to this long are laid out whole, as Qt does.
constexpr int kWholeParagraph = 2048;
// Paragraphs up to this long are wrapped to their end, a stretch at a time, whenever any of
// their lines is asked for, so that they count their lines as Qt's layout does every paragraph
// it lays out; a longer one counts a guess past the lines asked for until it is wrapped while
// the writer pauses, where Qt's layout would make every keystroke in it wait.
constexpr int kCountedWhole = 1 << 16;
// Lines laid out past the last one asked for, so that scrolling on reuses the same stretch.
constexpr int kLinesAhead = 48;
// A line's break can depend on the few characters after it (a closing bracket, figures).
constexpr int kLookAhead = 16;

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

} // namespace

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
    // The widest natural width of the lines laid out so far, -1 before any is.
    qreal widest = -1;
    // The paragraph's own text, kept for long paragraphs so that a stretch is cut from it, and
    // its direction, which every stretch takes.
    QString text;
    bool textValid = false;
    bool rightToLeft = false;

    bool isWhole() const { return level == Level::Whole; }
    bool fullyKnown(int index) const { return index < exact - 1 || (isWhole() && index < exact); }
    bool hasTail() const { return starts.size() > exact; }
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
        lines = new Lines;
        lines->generation = generation_;
        QTextBlock(block).setUserData(lines);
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
    for (int i = keep; i < lines.starts.size(); ++i) {
        if (lines.starts.at(i) > at + removed) {
            starts.append(lines.starts.at(i) + delta);
            heights.append(lines.heights.at(i));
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
    lines.topsKnown = std::min(lines.topsKnown, keep);
    lines.exact = keep;
    lines.setPartialLevel();
    lines.textValid = false;
}

void LineTable::forgetWindowsFrom(const QTextBlock& first, int end) {
    for (QTextBlock block = first; block.isValid() && block.position() <= end;
         block = block.next()) {
        windows_.remove(block.fragmentIndex());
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
    // The other paragraphs the change reaches are laid out again when next shown or measured,
    // keeping their line count until then: one for a new paragraph.
    for (QTextBlock block = first; block.isValid() && block.position() <= end;
         block = block.next()) {
        block.setUserState(-1); // counted anew when idle
        if (block != first) {
            block.setUserData(nullptr);
        }
    }
    auto* lines = static_cast<Lines*>(first.userData());
    const bool known = lines != nullptr && lines->generation == generation_;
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
        lines->starts.resize(lines->exact);
        lines->heights.resize(lines->exact);
        lines->topsKnown = std::min(lines->topsKnown, lines->exact);
        lines->tailReachesEnd = false;
        lines->realignFrom = INT_MAX;
    }
    lines->length = length;
    QTextBlock(first).setLineCount(estimatedCount(*lines));
    Q_ASSERT(holdsItsInvariant(first));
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
        }
    };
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
}

int LineTable::charactersPerLine(const Lines& lines) const {
    if (lines.exact >= 3) {
        return std::max(1, lines.starts.at(lines.exact - 1) / (lines.exact - 1));
    }
    const qreal advance = QFontMetricsF(font_).horizontalAdvance(QChar(0x3042));
    return std::max(1, int(availableWidth_ / std::max<qreal>(advance, 1)));
}

int LineTable::estimatedCount(const Lines& lines) const {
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
    lines.starts.remove(lines.exact, passed);
    lines.heights.remove(lines.exact, passed);
    lines.topsKnown = std::min(lines.topsKnown, lines.exact);
    if (realigns) {
        lines.exact = int(lines.starts.size());
        lines.level = lines.tailReachesEnd ? Level::Whole : Level::WrappedUpTo;
        lines.realignFrom = INT_MAX;
        return;
    }
    lines.starts.insert(lines.exact, lineStart);
    lines.heights.insert(lines.exact, 0);
    ++lines.exact;
    lines.level = Level::WrappedUpTo;
}

std::shared_ptr<LineTable::Window> LineTable::newWindow(const QTextBlock& block, Lines& lines,
                                                        int firstLine, int to) const {
    if (!lines.textValid) {
        lines.text = displayText(block);
        lines.textValid = true;
        lines.rightToLeft = lines.text.isRightToLeft();
    }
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

void LineTable::wrapMore(const QTextBlock& block, Lines& lines, int wanted) const {
    const int length = lines.length;
    const bool whole = length <= kWholeParagraph || lines.noContext;
    // Begun a line early: that line's break is known, and checks the stretch's context.
    int first = whole ? 0 : std::max(0, lines.exact - 2);
    if (whole) {
        lines.widest = -1;
        lines.starts = {0};
        lines.heights = {0};
        lines.topsKnown = 1;
        lines.exact = 1;
        lines.level = Level::Estimated;
        lines.realignFrom = INT_MAX;
    }
    int from = lines.starts.at(first);
    const qint64 reach =
        (qint64(std::clamp(wanted, 1, 1 << 20)) + kLinesAhead) * charactersPerLine(lines) * 3 / 2 +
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
        wrapMore(block, lines, wanted);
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
        lines.widest = std::max(lines.widest, line.naturalTextWidth());
        // As Qt's layout stacks lines: by their rounded height.
        qreal height = line.height();
        if (line.leading() < 0) {
            height += qCeil(line.leading());
        }
        lines.heights[index] = height;
        lines.topsKnown = std::min(lines.topsKnown, index + 1);
        if (last) {
            lines.starts.resize(lines.exact);
            lines.heights.resize(lines.exact);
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
    const qreal widthBefore = documentWidth_;
    noteLaidOutWidth(block, lines);
    const int lineCount = estimatedCount(lines);
    const bool lineCountChanges = lineCount != block.lineCount();
    if (lineCountChanges) {
        QTextBlock(block).setLineCount(lineCount);
    }
    Q_ASSERT(holdsItsInvariant(block));
    if ((lineCountChanges || documentWidth_ != widthBefore) && lineCountChanged_) {
        lineCountChanged_();
    }
}

void LineTable::noteLaidOutWidth(const QTextBlock& block, const Lines& lines) const {
    // Qt's layout widens the document by a paragraph's widest line and its margins; when the
    // widest paragraph gets narrower it measures every paragraph laid out, each line with 8
    // pixels more, and one not laid out as nothing.
    const int number = block.blockNumber();
    const qreal width = lines.widest + 2 * documentMargin();
    if (width > documentWidth_) {
        documentWidth_ = width;
        widestBlock_ = number;
    } else if (number == widestBlock_ && width < documentWidth_) {
        documentWidth_ = 0;
        for (QTextBlock each = document_.begin(); each.isValid(); each = each.next()) {
            const auto* known = static_cast<const Lines*>(each.userData());
            if (known != nullptr && known->generation == generation_ && known->widest >= 0 &&
                known->widest + 8 > documentWidth_) {
                documentWidth_ = known->widest + 8;
                widestBlock_ = each.blockNumber();
            }
        }
    }
}

void LineTable::wrapUpTo(const QTextBlock& block, Lines& lines, int index) const {
    if (lines.length - lines.starts.at(lines.exact - 1) <= kCountedWhole) {
        index = INT_MAX - 2;
    }
    while (!lines.fullyKnown(index) && !lines.isWhole()) {
        const int before = lines.exact;
        wrapMore(block, lines, index - lines.exact + 2);
        if (lines.exact == before && !lines.isWhole()) {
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
    wrapUpTo(block, linesOf(block), 0);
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
    wrapUpTo(block, lines, index);
    return index < lines.exact;
}

TextLine LineTable::line(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    wrapUpTo(block, lines, index);
    const int clamped = std::clamp(index, 0, lines.exact - 1);
    const int start = lines.starts.at(clamped);
    const int end = clamped + 1 < lines.exact ? lines.starts.at(clamped + 1) : lines.length;
    return {block.position() + start, end - start};
}

PlacedLine LineTable::placedLine(const QTextBlock& block, int index) const {
    Lines& lines = linesOf(block);
    wrapUpTo(block, lines, index);
    const int clamped = std::clamp(index, 0, lines.exact - 1);
    Window& window = windowFor(block, lines, clamped);
    return {window.layout, clamped - window.firstLine, window.offset};
}

int LineTable::lineIndexAt(const QTextBlock& block, int positionInBlock) const {
    Lines& lines = linesOf(block);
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
    return holdsInvariant(*lines, length) &&
           (!lines->isWhole() || block.lineCount() == lines->exact);
}

bool LineTable::holdsInvariant(const Lines& lines, int length) {
    const qsizetype count = lines.starts.size();
    if (count < 1 || lines.starts.at(0) != 0 || lines.heights.size() != count || lines.exact < 1 ||
        lines.exact > count) {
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
