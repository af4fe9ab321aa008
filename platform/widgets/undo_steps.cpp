#include "platform/widgets/undo_steps.h"

#include "platform/widgets/text_boundaries.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace harunami {

bool UndoSteps::begin(Kind kind, const QTextCursor& caret) {
    if (done_ > 0 && !document_.isUndoAvailable()) {
        reset(); // someone cleared the document's undo stack
    }
    const int position = caret.position();
    pending_ = {kind, false, false, caret.selectionStart(), false, false, false};
    if (caret.hasSelection() || kind == Other) {
        return false; // an edit block, which never joins
    }
    pending_.lone = true;
    const Step* last = top();
    if (kind == Typing) {
        pending_.joins = last != nullptr && last->command == Inserted && last->end == position &&
                         last->appends == appends_;
        return pending_.joins;
    }
    int from = position;
    int to = position;
    if (kind == Backspace) {
        // As QTextCursor::deletePreviousChar: a surrogate pair goes whole.
        const bool pair = position >= 2 && document_.characterAt(position - 1).isLowSurrogate() &&
                          document_.characterAt(position - 2).isHighSurrogate();
        from = std::max(0, position - (pair ? 2 : 1));
    }
    pending_.from = from;
    // Taking a paragraph break away is a command of another kind: it joins nothing.
    if (kind == Backspace ? caret.atBlockStart() : caret.atBlockEnd()) {
        pending_.kind = Other;
        return false;
    }
    if (kind == Delete) {
        to = nextCharacterPosition(document_, position);
    }
    pending_.joinsBefore = besideInBuffer(from);
    pending_.joinsAfter = besideInBuffer(to);
    // QTextUndoCommand::tryMerge takes a removal on either side of the last, whichever key made
    // them, where the characters sit on in the buffer.
    if (last != nullptr && last->command == Removed && last->lone) {
        pending_.extendsAfter = from == last->at && last->joinsAfter;
        pending_.joins = pending_.extendsAfter || (to == last->at && last->joinsBefore);
    }
    return pending_.joins;
}

void UndoSteps::noteChange(int from, int removed, int added, bool ownEdit) {
    const bool brokenBefore = isBreak(from);
    const bool brokenAfter = isBreak(from + removed);
    notePieces(from, removed, added, brokenBefore && brokenAfter);
    if (replaying_) {
        return;
    }
    const bool own = ownEdit;
    const Pending edit = own ? pending_ : Pending{};
    if (added > 0) {
        ++appends_;
    }
    // As in Qt's undo stack, a new command drops whatever was undone.
    steps_.resize(done_);
    Step* last = top();
    if (own && edit.joins && last != nullptr) {
        if (edit.kind == Typing) {
            last->end = from + added;
            last->appends = appends_;
        } else if (edit.extendsAfter) {
            last->joinsAfter = edit.joinsAfter;
        } else {
            last->at = edit.from;
            last->joinsBefore = edit.joinsBefore;
        }
    } else if (joining_ && !own && last != nullptr) {
        const Step joined = *last;
        *last = stepOf(edit, false, from, added);
        last->brokenBefore = joined.brokenBefore;
        last->brokenAfter = joined.brokenAfter;
    } else {
        steps_.append(stepOf(edit, own, from, added));
        steps_.last().brokenBefore = brokenBefore;
        steps_.last().brokenAfter = brokenAfter;
        ++done_;
    }
    pasting_ = false;
}

UndoSteps::Step UndoSteps::stepOf(const Pending& edit, bool own, int from, int added) const {
    Step step;
    step.lone = edit.lone;
    if (own && edit.kind != Typing) {
        if (edit.lone && edit.kind != Other) {
            step.command = Removed;
            step.at = edit.from;
            step.joinsBefore = edit.joinsBefore;
            step.joinsAfter = edit.joinsAfter;
        }
        return step; // or a block that took text away, or a paragraph break put in
    }
    if (added == 0) {
        return step;
    }
    const int end = from + added;
    if (!own) {
        // Text put in by another hand, whose last command put text in at the buffer's end
        // unless a paragraph break gets in the way: QTextCursor::insertText adds the breaks to
        // the buffer after the whole text, a pasted document fragment adds each paragraph
        // after the break before it.
        const QTextBlock last = document_.findBlock(end);
        const bool breaks = pasting_ ? last.position() == end : document_.findBlock(from) != last;
        if (breaks) {
            return step;
        }
    }
    step.command = Inserted;
    step.end = end;
    step.appends = appends_;
    return step;
}

void UndoSteps::end(int caret) {
    if (Step* last = top(); last != nullptr && last->command == Inserted) {
        last->end = caret;
    }
}

void UndoSteps::endReplay(bool undone) {
    replaying_ = false;
    undoing_ = false;
    if (undone && done_ > 0) {
        --done_;
    } else if (!undone && done_ < steps_.size()) {
        ++done_;
    }
}

void UndoSteps::reset() {
    steps_.clear();
    done_ = 0;
    breaks_.clear();
    // The text just set went into the buffer last, its paragraph breaks after it.
    lastInsertionEnd_ = document_.blockCount() == 1 ? document_.characterCount() - 1 : -1;
    pending_ = {};
    pasting_ = false;
}

UndoSteps::Step* UndoSteps::top() {
    return done_ > 0 ? &steps_[done_ - 1] : nullptr;
}

void UndoSteps::notePieces(int from, int removed, int added, bool removesAPiece) {
    // Breaks inside the text taken away go; those after it move with the text.
    const auto first = std::upper_bound(breaks_.begin(), breaks_.end(), from);
    const auto last = std::lower_bound(first, breaks_.end(), from + removed);
    const auto kept = breaks_.erase(first, last);
    for (auto it = kept; it != breaks_.end(); ++it) {
        *it += added - removed;
    }
    breaks_.erase(std::unique(breaks_.begin(), breaks_.end()), breaks_.end());
    if (lastInsertionEnd_ > from) {
        // Text typed on after the latest insertion no longer follows it once its end is gone.
        lastInsertionEnd_ =
            lastInsertionEnd_ > from + removed ? lastInsertionEnd_ + added - removed : -1;
    }
    const auto mark = [this](int position, bool broken) {
        const auto at = std::lower_bound(breaks_.begin(), breaks_.end(), position);
        const bool marked = at != breaks_.end() && *at == position;
        if (broken && !marked) {
            breaks_.insert(at, position);
        } else if (!broken && marked) {
            breaks_.erase(at);
        }
    };
    if (replaying_) {
        // A redo makes its breaks anew; an undo puts the text back as it was: the edges of a
        // lone removal as its step knew them, the text around an insertion side by side.
        lastInsertionEnd_ = -1;
        const Step* undone = undoing_ ? top() : nullptr;
        if (undone == nullptr) {
            undoing_ = false;
        } else if (undone->command == Removed && undone->lone) {
            mark(from, !undone->joinsBefore);
            mark(from + added, !undone->joinsAfter);
            return;
        } else {
            mark(from, undone->brokenBefore);
            if (added > 0) {
                mark(from + added, undone->brokenAfter);
            }
            return;
        }
    }
    if (added > 0) {
        // Text put in goes to the buffer's end: right after the latest insertion, which it
        // follows there only where it follows it in the text too. QTextCursor::insertText
        // adds the paragraph breaks after all the text.
        mark(from, from != lastInsertionEnd_);
        mark(from + added, true);
        const bool breaksAfter =
            !pasting_ && document_.findBlock(from) != document_.findBlock(from + added);
        lastInsertionEnd_ = breaksAfter ? -1 : from + added;
    } else if (removed > 0) {
        // Taken out of one piece, the text leaves its two sides apart in the buffer; a piece
        // taken whole leaves the text it went into (most likely) as it was.
        mark(from, !removesAPiece);
    }
}

bool UndoSteps::isBreak(int position) const {
    return std::binary_search(breaks_.begin(), breaks_.end(), position);
}

bool UndoSteps::besideInBuffer(int position) const {
    const QTextBlock block = document_.findBlock(position);
    const bool inside =
        position > block.position() && position < block.position() + block.length() - 1;
    return inside && !isBreak(position);
}

} // namespace harunami
