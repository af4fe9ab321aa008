#include "platform/widgets/undo_steps.h"

#include "platform/widgets/text_boundaries.h"

#include <QTextDocument>

namespace harunami {

bool UndoSteps::begin(Kind kind, const QTextCursor& caret) {
    // A selection replaced, or a line break taken away, is a step of its own.
    const bool removesABreak =
        (kind == Backspace && caret.atBlockStart()) || (kind == Delete && caret.atBlockEnd());
    if (removesABreak || caret.hasSelection()) {
        kind = Other;
    }
    const bool joins =
        kind != Other && last_.kind == kind && last_.continues && last_.caret == caret.position();
    if (kind == Typing && !joins) {
        typed_ = {caret.position(), caret.position()};
    }
    pending_ = {kind, -1, removesWithinOnePiece(kind, caret.position())};
    return joins;
}

void UndoSteps::end(int caret) {
    last_ = pending_;
    last_.caret = caret;
    if (last_.kind == Typing) {
        typed_.second = caret;
    }
}

void UndoSteps::noteChange(int from, int removed, int added, bool ownEdit) {
    if (!ownEdit) {
        last_ = {};
        typed_ = {-1, -1};
    }
    for (int* bound : {&typed_.first, &typed_.second}) {
        if (*bound > from) {
            *bound = *bound >= from + removed ? *bound + added - removed : from;
        }
    }
}

bool UndoSteps::removesWithinOnePiece(Kind kind, int caret) const {
    const auto typed = [this](int position) {
        return position >= typed_.first && position < typed_.second;
    };
    if (kind == Backspace) {
        const bool pair = caret >= 2 && document_.characterAt(caret - 1).isLowSurrogate() &&
                          document_.characterAt(caret - 2).isHighSurrogate();
        const int removed = caret - (pair ? 2 : 1);
        return typed(removed - 1) == typed(removed);
    }
    if (kind == Delete) {
        const int next = nextCharacterPosition(document_, caret);
        return typed(next - 1) == typed(next);
    }
    return true;
}

} // namespace harunami
