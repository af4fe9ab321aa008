/*
 * Reports the text around the caret by clamping the selection to the caret's paragraph, widening
 * it by the context on both sides, then trimming each side back to the nearest surrogate.
 */
#include "platform/text_view/private/surrounding_text.h"

#include "platform/text_view/private/paragraph_text.h"
#include "platform/text_view/private/separator_stand_ins.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace harunami {

SurroundingText surroundingText(const QTextCursor& caret) {
    const QTextBlock line = caret.block();
    // A block's length counts its separator, which is no part of the line's text.
    const int lineLength = line.length() - 1;
    const int cursor = caret.position() - line.position();
    const int anchor = caret.anchor() - line.position();
    // An anchor in another paragraph gives an offset below 0 or past `lineLength`, so only the
    // selection's part within this line is measured.
    const int low = std::clamp(std::min(cursor, anchor), 0, lineLength);
    const int high = std::clamp(std::max(cursor, anchor), 0, lineLength);
    if (high - low > kLongestSurroundingSelection) {
        return {QString(), 0, 0};
    }
    // Only the stretch is read out of the paragraph, which may hold a million characters.
    const int from = std::max(0, low - kSurroundingContext);
    const int to = std::min(lineLength, high + kSurroundingContext);
    const QTextDocument& document = *caret.document();
    QString text = withStandInsReadBack(document, line.position() + from,
                                        ParagraphText(document, line).mid(from, to));
    const auto isSurrogate = [](QChar unit) { return unit.isSurrogate(); };
    const auto selectionStart = text.begin() + (low - from);
    const auto selectionEnd = text.begin() + (high - from);
    if (std::any_of(selectionStart, selectionEnd, isSurrogate)) {
        return {QString(), 0, 0};
    }
    const auto before =
        std::find_if(std::make_reverse_iterator(selectionStart), text.rend(), isSurrogate);
    // The base of `before` lies just past the surrogate found, or at 0 if none: with `cursor`
    // 5000, `from` 4000 and a pair at units 990 and 991, `start` is 992 and the reported cursor 8.
    const int start = int(text.rend() - before);
    const int end = int(std::find_if(selectionEnd, text.end(), isSurrogate) - text.begin());
    return {text.mid(start, end - start), cursor - from - start, anchor - from - start};
}

} // namespace harunami
