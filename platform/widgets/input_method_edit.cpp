/*
 * Works out which text around the caret an input method may see, and applies its commits within
 * those same bounds. applyCommit calls surroundingText again to turn the event's caret-relative
 * range into document positions, so both must see the text as it was told.
 */
#include "platform/widgets/input_method_edit.h"

#include "platform/widgets/separator_stand_ins.h"
#include "platform/widgets/unmeasured_cursor.h"

#include <QInputMethodEvent>
#include <QTextBlock>

#include <algorithm>

namespace harunami {

SurroundingText surroundingText(const QTextCursor& caret) {
    const QTextBlock line = caret.block();
    const QString text = withStandInsReadBack(*line.document(), line.position(), line.text());
    const int cursor = caret.position() - line.position();
    const int anchor = caret.anchor() - line.position();
    const int low = std::clamp(std::min(cursor, anchor), 0, int(text.size()));
    const int high = std::clamp(std::max(cursor, anchor), 0, int(text.size()));
    const auto isSurrogate = [](QChar unit) { return unit.isSurrogate(); };
    // A selection holding a surrogate is told as empty text, which leaves applyCommit's range no
    // room but the caret itself.
    if (std::any_of(text.begin() + low, text.begin() + high, isSurrogate)) {
        return {QString(), 0, 0};
    }
    // Grows from the selection to the nearest surrogate on each side. With a pair at units 2 and 3
    // of a 6-unit line and the caret at 5, start is 4, end is 6 and the told cursor is 1.
    const auto before = std::find_if(text.rbegin() + (text.size() - low), text.rend(), isSurrogate);
    const int start = int(text.rend() - before);
    const int end = int(std::find_if(text.begin() + high, text.end(), isSurrogate) - text.begin());
    return {text.mid(start, end - start), cursor - start, anchor - start};
}

bool namesARange(const QInputMethodEvent& event) {
    return event.replacementLength() > 0 ||
           (event.replacementStart() != 0 && !event.commitString().isEmpty());
}

QTextCursor applyCommit(QTextCursor caret, const QInputMethodEvent& event, bool joinPrevious) {
    if (namesARange(event)) {
        const SurroundingText told = surroundingText(caret);
        const qint64 toldStart = caret.position() - told.cursor;
        const qint64 toldEnd = toldStart + told.text.size();
        // Summed wide: an input method's start and length are any int.
        const qint64 from = std::clamp<qint64>(qint64(caret.position()) + event.replacementStart(),
                                               toldStart, toldEnd);
        const qint64 to = std::clamp<qint64>(from + event.replacementLength(), from, toldEnd);
        caret = placed(placed(caret, int(from)), int(to), QTextCursor::KeepAnchor);
    }
    // Nothing to remove or insert, so no edit block is opened.
    if (!caret.hasSelection() && event.commitString().isEmpty()) {
        return caret;
    }
    {
        const UnmeasuredCursor unmeasured(caret);
        if (joinPrevious) {
            caret.joinPreviousEditBlock();
        } else {
            caret.beginEditBlock();
        }
        insertWithStandIns(caret, event.commitString());
        caret.endEditBlock();
    }
    return caret;
}

} // namespace harunami
