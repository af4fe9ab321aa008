#include "platform/widgets/text_units.h"

#include "platform/widgets/text_boundaries.h"
#include "platform/widgets/text_view.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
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

// The punctuation that ends a word for QTextCursor besides white space (QTextEngine's list).
bool isWordSeparator(QChar c) {
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

bool isSpace(QChar c) {
    return c.isSpace();
}
bool isWordCharacter(QChar c) {
    return !c.isSpace() && !isWordSeparator(c);
}

// One paragraph's text, read a stretch at a time; positions count from its start.
class Paragraph {
public:
    Paragraph(const QTextDocument& document, int position)
        : document_(document), block_(document.findBlock(position)) {}

    int start() const { return block_.position(); }
    int length() const { return block_.length() - 1; }
    QString text(int from, int to) const {
        return documentText(document_, start() + from, start() + to);
    }
    QChar at(int index) const { return text(index, index + 1).at(0); }

    // From `index`, back over the characters before it while `keep` holds of them.
    template <typename Keep> int backOver(int index, Keep keep) const {
        for (int reach = kFirstReach; index > 0; reach *= 2) {
            const int from = std::max(0, index - reach);
            const QString stretch = text(from, index);
            qsizetype i = stretch.size();
            while (i > 0 && keep(stretch.at(i - 1))) {
                --i;
            }
            if (i > 0) {
                return from + int(i);
            }
            index = from;
        }
        return index;
    }

    // From `index`, on over the characters from it while `keep` holds of them.
    template <typename Keep> int onOver(int index, Keep keep) const {
        for (int reach = kFirstReach; index < length(); reach *= 2) {
            const int to = std::min(length(), index + reach);
            const QString stretch = text(index, to);
            qsizetype i = 0;
            while (i < stretch.size() && keep(stretch.at(i))) {
                ++i;
            }
            if (i < stretch.size()) {
                return index + int(i);
            }
            index = to;
        }
        return index;
    }

private:
    const QTextDocument& document_;
    QTextBlock block_;
};

// QTextCursor's StartOfWord and then EndOfWord from there, as Qt's editors read a word.
TextRange wordAt(const Paragraph& paragraph, int index) {
    const int length = paragraph.length();
    int start = index;
    const bool atEndAfterBreak =
        index == length && index > 0 && !isWordCharacter(paragraph.at(index - 1));
    if (index > 0 && !atEndAfterBreak) {
        // Qt steps one on first, so that a word starting at `index` is the one found.
        start = paragraph.backOver(index < length ? index + 1 : index, isSpace);
        if (start > 0 && isWordSeparator(paragraph.at(start - 1))) {
            start = paragraph.backOver(start, isWordSeparator);
        } else {
            start = paragraph.backOver(start, isWordCharacter);
        }
    }
    int end = start;
    if (start < length) {
        end = isWordSeparator(paragraph.at(start)) ? paragraph.onOver(start, isWordSeparator)
                                                   : paragraph.onOver(start, isWordCharacter);
    }
    return {start, end};
}

// The sentence QTextBoundaryFinder finds around `index` in the paragraph's text, read from a
// stretch around it that grows until the sentence's ends lie well inside it.
TextRange sentenceAt(const Paragraph& paragraph, int index) {
    const int length = paragraph.length();
    for (int reach = kFirstReach;; reach *= 2) {
        const int from = std::max(0, index - reach);
        const int to = std::min(length, index + reach);
        const QString stretch = paragraph.text(from, to);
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

// QTextCursor's StartOfLine and EndOfLine on the view's wrapped line: a line that wraps after a
// space ends before it.
TextRange lineAt(const TextView& view, const Paragraph& paragraph, int position) {
    const TextLine line = view.lineAt(position);
    const int paragraphEnd = paragraph.start() + paragraph.length();
    if (line.length == 0) {
        return {line.start, paragraphEnd};
    }
    int end = line.start + line.length;
    if (end < paragraphEnd && paragraph.at(end - 1 - paragraph.start()).isSpace()) {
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
    const Paragraph paragraph(document, position);
    const int index = position - paragraph.start();
    switch (type) {
    case QAccessible::CharBoundary:
        return {position, nextCharacterPosition(document, position)};
    case QAccessible::WordBoundary:
        return offsetBy(wordAt(paragraph, index), paragraph.start());
    case QAccessible::SentenceBoundary:
        return offsetBy(sentenceAt(paragraph, index), paragraph.start());
    case QAccessible::LineBoundary:
        return lineAt(view, paragraph, position);
    case QAccessible::ParagraphBoundary:
        return {paragraph.start(), paragraph.start() + paragraph.length()};
    case QAccessible::NoBoundary:
        break;
    }
    return {0, int(document.characterCount()) - 1};
}

QString documentText(const QTextDocument& document, int from, int to) {
    if (to <= from) {
        return {};
    }
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace harunami
