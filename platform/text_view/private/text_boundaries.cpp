#include "platform/text_view/private/text_boundaries.h"

#include "platform/text_view/private/paragraph_text.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace harunami {
namespace {

// How far a stretch first reaches from the position; doubled for as long as it is not enough.
constexpr int kFirstReach = 32;

// How Qt's text engine sorts characters for word moves: spaces as QChar::isSpace has them,
// ASCII punctuation and symbols but the underscore as separators, and all else (kana, kanji,
// 、。「」, letters, digits, either half of a surrogate pair) as the letters of a word.
enum class WordClass { Space, Separator, Letter };

WordClass wordClassOf(QChar c) {
    if (c.isSpace()) {
        return WordClass::Space;
    }
    const char16_t u = c.unicode();
    if (u >= 0x21 && u <= 0x7e && !c.isLetterOrNumber() && u != u'_') {
        return WordClass::Separator;
    }
    return WordClass::Letter;
}

// The first index from `from` on whose character is not of class `kind`; the length if none.
int skipForward(const ParagraphText& text, int from, WordClass kind) {
    const auto other = [kind](QChar c) { return wordClassOf(c) != kind; };
    for (int reach = kFirstReach; from < text.length(); reach *= 2) {
        const int to = std::min(text.length(), from + reach);
        const QString stretch = text.mid(from, to);
        const auto found = std::find_if(stretch.cbegin(), stretch.cend(), other);
        if (found != stretch.cend()) {
            return from + int(found - stretch.cbegin());
        }
        from = to;
    }
    return from;
}

// The least index from which every character before `to` is of class `kind`.
int skipBackward(const ParagraphText& text, int to, WordClass kind) {
    const auto other = [kind](QChar c) { return wordClassOf(c) != kind; };
    for (int reach = kFirstReach; to > 0; reach *= 2) {
        const int from = std::max(0, to - reach);
        const QString stretch = text.mid(from, to);
        const auto found = std::find_if(stretch.crbegin(), stretch.crend(), other);
        if (found != stretch.crend()) {
            return from + int(stretch.crend() - found);
        }
        to = from;
    }
    return to;
}

// A run of separators, or else of letters (none when `at` is at a space).
int endOfRun(const ParagraphText& text, int at) {
    const bool separator = wordClassOf(text.at(at)) == WordClass::Separator;
    return skipForward(text, at, separator ? WordClass::Separator : WordClass::Letter);
}

// QTextLayout::nextCursorPosition with SkipWords: past a run, then past the spaces after it.
int nextWordIn(const ParagraphText& text, int at) {
    return skipForward(text, endOfRun(text, at), WordClass::Space);
}

// QTextLayout::previousCursorPosition with SkipWords: back over spaces, then over one run.
int previousWordIn(const ParagraphText& text, int at) {
    const int end = skipBackward(text, at, WordClass::Space);
    if (end == 0) {
        return 0;
    }
    const bool separator = wordClassOf(text.at(end - 1)) == WordClass::Separator;
    return skipBackward(text, end, separator ? WordClass::Separator : WordClass::Letter);
}

// QTextCursor::StartOfWord: the start of the run `at` stands in or at the start of; at the end
// of the paragraph, the run before it unless that ends with a space or a separator.
int startOfWordIn(const ParagraphText& text, int at) {
    if (at == 0) {
        return 0;
    }
    if (at < text.length()) {
        return previousWordIn(text, at + 1);
    }
    return wordClassOf(text.at(at - 1)) == WordClass::Letter ? previousWordIn(text, at) : at;
}

// QTextCursor::EndOfWord.
int endOfWordIn(const ParagraphText& text, int at) {
    return at < text.length() ? endOfRun(text, at) : at;
}

// Whether no grapheme cluster takes in `c` with what stands before or after it, nor looks back
// across it: ASCII but its controls, kana but the combining sound marks, kanji, the ideographic
// space, 、。 and CJK brackets, full-width ASCII. Neither combining, joining, pictographic nor a
// regional indicator, so between two of these the paragraph breaks into clusters the same
// whatever stands further on either side.
bool isSelfContained(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7e) || (u >= 0x3000 && u <= 0x3002) ||
           (u >= 0x3008 && u <= 0x3011) || (u >= 0x3041 && u <= 0x3096) ||
           (u >= 0x30a1 && u <= 0x30fa) || u == 0x30fc || (u >= 0x3400 && u <= 0x4dbf) ||
           (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff01 && u <= 0xff5e);
}

// QTextLayout::nextCursorPosition or previousCursorPosition with SkipCharacters, asked of a
// stretch around `at` that begins and ends where the paragraph's own clusters break no matter
// what lies beyond: between two self-contained characters, or at an end of the paragraph.
int characterStepIn(const ParagraphText& text, int at, bool forward) {
    for (int reach = kFirstReach;; reach *= 2) {
        const int from = std::max(0, at - reach);
        const int to = std::min(text.length(), at + reach);
        const QString stretch = text.mid(from, to);
        const auto isCut = [&](int k) {
            return k == 0 || k == text.length() ||
                   (k > from && k < to && isSelfContained(stretch.at(k - from - 1)) &&
                    isSelfContained(stretch.at(k - from)));
        };
        int start = std::max(at - 1, 0);
        while (start >= from && !isCut(start)) {
            --start;
        }
        int end = std::min(at + 1, text.length());
        while (end <= to && !isCut(end)) {
            ++end;
        }
        if (start >= from && end <= to) {
            const QTextLayout layout(stretch.mid(start - from, end - start));
            const int step = forward ? layout.nextCursorPosition(at - start)
                                     : layout.previousCursorPosition(at - start);
            return start + step;
        }
    }
}

using StepIn = int (*)(const ParagraphText&, int);

int clamped(const QTextDocument& document, int position) {
    return std::clamp(position, 0, document.characterCount() - 1);
}

// As QTextCursor steps forward: from the end of a paragraph to the start of the next, from the
// end of the document nowhere.
int stepForward(const QTextDocument& document, int position, StepIn step) {
    position = clamped(document, position);
    const QTextBlock block = document.findBlock(position);
    const int at = position - block.position();
    if (at == block.length() - 1) {
        return std::min(position + 1, document.characterCount() - 1);
    }
    return block.position() + step(ParagraphText(document, block), at);
}

// As QTextCursor steps back: from the start of a paragraph to the end of the one before.
int stepBackward(const QTextDocument& document, int position, StepIn step) {
    position = clamped(document, position);
    const QTextBlock block = document.findBlock(position);
    const int at = position - block.position();
    if (at == 0) {
        return std::max(position - 1, 0);
    }
    return block.position() + step(ParagraphText(document, block), at);
}

} // namespace

int nextCharacterPosition(const QTextDocument& document, int position) {
    return stepForward(document, position, [](const ParagraphText& text, int at) {
        return characterStepIn(text, at, true);
    });
}

int previousCharacterPosition(const QTextDocument& document, int position) {
    return stepBackward(document, position, [](const ParagraphText& text, int at) {
        return characterStepIn(text, at, false);
    });
}

int nextWordPosition(const QTextDocument& document, int position) {
    return stepForward(document, position, nextWordIn);
}

int previousWordPosition(const QTextDocument& document, int position) {
    return stepBackward(document, position, previousWordIn);
}

std::pair<int, int> wordAround(const QTextDocument& document, int position) {
    position = clamped(document, position);
    const QTextBlock block = document.findBlock(position);
    const ParagraphText text(document, block);
    const int start = startOfWordIn(text, position - block.position());
    return {block.position() + start, block.position() + endOfWordIn(text, start)};
}

} // namespace harunami
