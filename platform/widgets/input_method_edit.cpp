#include "platform/widgets/input_method_edit.h"

#include "platform/widgets/text_area.h"

#include <QInputMethodEvent>
#include <QTextBlock>

#include <algorithm>

namespace harunami {

bool namesARange(const QInputMethodEvent& event) {
    return event.replacementLength() > 0 ||
           (event.replacementStart() != 0 && !event.commitString().isEmpty());
}

QTextCursor applyCommit(QTextCursor caret, const QInputMethodEvent& event, bool joinPrevious) {
    if (namesARange(event)) {
        const QTextBlock line = caret.block();
        const qint64 lineStart = line.position();
        const qint64 lineEnd = lineStart + line.length() - 1;
        // Summed wide: an input method's start and length are any int.
        const qint64 from = std::clamp<qint64>(qint64(caret.position()) + event.replacementStart(),
                                               lineStart, lineEnd);
        const qint64 to = std::clamp<qint64>(from + event.replacementLength(), from, lineEnd);
        caret.setPosition(int(from));
        caret.setPosition(int(to), QTextCursor::KeepAnchor);
    }
    if (joinPrevious) {
        caret.joinPreviousEditBlock();
    } else {
        caret.beginEditBlock();
    }
    caret.insertText(documentForm(event.commitString()));
    caret.endEditBlock();
    return caret;
}

} // namespace harunami
