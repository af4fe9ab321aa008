#include "platform/text_view/private/text_units.h"

#include "platform/text_view/private/paragraph_text.h"
#include "platform/text_view/private/text_boundaries.h"
#include "platform/text_view/text_view.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>

namespace harunami {

namespace {

// Characters on either side of a boundary that Unicode's rules may look at to place it: a
// boundary found nearer than this to the edge of a stretch that is not the paragraph's edge is
// looked for again in a wider stretch.
constexpr int kContext = 32;
// The first stretch read on each side of a position.
constexpr int kFirstReach = 256;
// A text at least this long is read a paragraph at a time (a copy of its text, about 1 ns a
// character), a shorter one a character at a time (a look-up, about 20 ns a character).
constexpr int kWholeParagraphs = 4096;

// The sentence QTextBoundaryFinder finds around `index` in the paragraph's text, read from a
// stretch around it that grows until the sentence's ends lie well inside it.
TextRange sentenceAt(const ParagraphText& paragraph, int index) {
    const int length = paragraph.length();
    for (int reach = kFirstReach;; reach *= 2) {
        const int from = std::max(0, index - reach);
        const int to = std::min(length, index + reach);
        const QString stretch = paragraph.mid(from, to);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, stretch);
        finder.setPosition(index - from);
        qsizetype previous = index - from;
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            previous = finder.toPreviousBoundary();
        }
        const qsizetype next = finder.toNextBoundary();
        const bool startFound = from == 0 || previous >= kContext;
        const bool endFound = to == length || (next != -1 && next <= stretch.size() - kContext);
        if (startFound && endFound) {
            return {previous == -1 ? 0 : from + int(previous),
                    next == -1 ? length : from + int(next)};
        }
    }
}

// QTextCursor's StartOfLine and EndOfLine. Qt looks the line up in the paragraph's layout by the
// position in its text, though the layout holds the composition too, and takes the line's ends
// from the layout: so during a composition the line may be another, and its end is kept only
// within the document, not within the paragraph. A line that another follows ends before the
// space it wraps at, or before a line separator.
TextRange lineAt(const TextView& view, const QTextBlock& block, int position) {
    const auto [line, last] = view.laidOutLineAt(block, position - block.position());
    const int paragraphEnd = block.position() + block.length() - 1;
    if (line.length == 0) {
        return {line.start, paragraphEnd};
    }
    const QTextDocument& document = *view.document();
    int end = std::min(line.start + line.length, int(document.characterCount()) - 1);
    // Qt reads the character before the line's end in the paragraph's own text.
    const int beforeEnd = line.start + line.length - 1;
    if (!last && beforeEnd < paragraphEnd && document.characterAt(beforeEnd).isSpace()) {
        --end;
    }
    return {line.start, end};
}

TextRange offsetBy(TextRange range, int by) {
    return {range.start + by, range.end + by};
}

} // namespace

TextRange textUnitAt(const TextView& view, int position, QAccessible::TextBoundaryType type) {
    const QTextDocument& document = *view.document();
    position = std::clamp(position, 0, int(document.characterCount()) - 1);
    const ParagraphText paragraph(document, document.findBlock(position));
    switch (type) {
    case QAccessible::CharBoundary:
        return {position, nextCharacterPosition(document, position)};
    case QAccessible::WordBoundary: {
        const auto [start, end] = wordAround(document, position);
        return {start, end};
    }
    case QAccessible::SentenceBoundary:
        return offsetBy(sentenceAt(paragraph, position - paragraph.start()), paragraph.start());
    case QAccessible::LineBoundary:
        return lineAt(view, document.findBlock(position), position);
    case QAccessible::ParagraphBoundary:
        return {paragraph.start(), paragraph.start() + paragraph.length()};
    case QAccessible::NoBoundary:
        break;
    }
    return {0, int(document.characterCount()) - 1};
}

QString withLineFeeds(QString text) {
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString documentText(const QTextDocument& document, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, int(document.characterCount()));
    if (to <= from) {
        return {};
    }
    QString text;
    text.reserve(to - from);
    if (to - from < kWholeParagraphs) {
        for (int position = from; position < to; ++position) {
            text += document.characterAt(position);
        }
        return text;
    }
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length());
        text += QStringView(block.text()).mid(start, std::min(end, block.length() - 1) - start);
        if (end == block.length()) {
            text += QChar::ParagraphSeparator;
        }
    }
    return text;
}

} // namespace harunami
