#include "platform/text_view/private/undo_steps.h"

#include "platform/text_view/private/text_boundaries.h"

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
    // A paste at a paragraph's start sets the paragraph's format too, and the document tells
    // the change as reaching to the paragraph's end: what lies past the pasted text is the same.
    if (const int unchanged = added - paste_.length;
        pasting_ && !replaying_ && unchanged > 0 && removed - unchanged == paste_.replaced) {
        removed -= unchanged;
        added -= unchanged;
    }
    const bool brokenBefore = isBreak(from);
    const bool brokenAfter = isBreak(from + removed);
    // Typed on where the text on top of the steps ends, and went into the buffer last (an undo
    // that put it back in appended nothing).
    const Step* onTop = top();
    const bool followsTop = !replaying_ && onTop != nullptr && onTop->command == Inserted &&
                            onTop->end == from && onTop->appends == appends_;
    notePieces(from, removed, added, followsTop);
    if (replaying_) {
        return;
    }
    const Pending edit = ownEdit ? pending_ : Pending{};
    if (added > 0) {
        ++appends_;
    }
    // As in Qt's undo stack, a new command drops whatever was undone.
    steps_.resize(done_);
    Step* last = top();
    if (ownEdit && edit.joins && last != nullptr) {
        if (edit.kind == Typing) {
            last->end = from + added;
            last->appends = appends_;
        } else if (edit.extendsAfter) {
            last->joinsAfter = edit.joinsAfter;
        } else {
            last->at = edit.from;
            last->joinsBefore = edit.joinsBefore;
        }
    } else if (joining_ && !ownEdit && last != nullptr) {
        const Step joined = *last;
        *last = stepOf(edit, false, from, added);
        last->brokenBefore = joined.brokenBefore;
        last->brokenAfter = joined.brokenAfter;
    } else {
        steps_.append(stepOf(edit, ownEdit, from, added));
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

std::vector<UndoSteps::Break>::iterator UndoSteps::breakFrom(int position) {
    return std::lower_bound(breaks_.begin(), breaks_.end(), position,
                            [](const Break& at, int where) { return at.at < where; });
}

void UndoSteps::mark(int position, bool broken, bool under) {
    const auto at = breakFrom(position);
    const bool marked = at != breaks_.end() && at->at == position;
    if (broken && marked) {
        at->under = under;
    } else if (broken) {
        breaks_.insert(at, {position, under});
    } else if (marked) {
        breaks_.erase(at);
    }
}

void UndoSteps::notePieces(int from, int removed, int added, bool followsTop) {
    const auto breakAt = [this](int position) {
        const auto at = breakFrom(position);
        return at != breaks_.end() && at->at == position ? *at : Break{-1, false};
    };
    const Break left = breakAt(from);
    const Break right = breakAt(from + removed);
    const bool continues = added > 0 && removed == 0 && (from == lastInsertionEnd_ || followsTop);
    // Breaks inside the text taken away and at its end go; those after it move with the text.
    const auto first = breakFrom(from + 1);
    const auto kept = breaks_.erase(first, removed > 0 ? breakFrom(from + removed + 1) : first);
    for (auto it = kept; it != breaks_.end(); ++it) {
        it->at += added - removed;
    }
    if (lastInsertionEnd_ > from) {
        // Text typed on after the latest insertion no longer follows it once its end is gone.
        lastInsertionEnd_ =
            lastInsertionEnd_ > from + removed ? lastInsertionEnd_ + added - removed : -1;
    }
    if (replaying_) {
        // A redo makes its breaks anew; an undo puts the text back as it was: the edges of a
        // lone removal as its step knew them, the text around an insertion side by side.
        lastInsertionEnd_ = -1;
        const Step* undone = undoing_ ? top() : nullptr;
        if (undone == nullptr) {
            undoing_ = false;
        } else if (undone->command == Removed && undone->lone) {
            mark(from, !undone->joinsBefore, true);
            mark(from + added, !undone->joinsAfter, true);
            return;
        } else {
            mark(from, undone->brokenBefore, true);
            if (added > 0) {
                mark(from + added, undone->brokenAfter, true);
            }
            return;
        }
    }
    const bool leftBroken = left.at >= 0;
    const bool rightBroken = right.at >= 0;
    // What the text taken away leaves where it was: a piece taken whole, the two sides as
    // they were before it came; part of one, its two sides apart.
    bool broken = leftBroken;
    bool under = left.under;
    if (removed > 0) {
        if (leftBroken && rightBroken) {
            broken = right.under;
        } else {
            broken = true;
            under = rightBroken ? right.under : true;
        }
    }
    if (added == 0) {
        mark(from, broken, under);
        return;
    }
    // Text put in goes to the buffer's end: right after the latest insertion, which it follows
    // there only where it follows it in the text too. QTextCursor::insertText adds the
    // paragraph breaks after all the text.
    if (continues) {
        mark(from, false, false);
        mark(from + added, true, broken && under);
    } else {
        mark(from + added, true, broken);
        mark(from, true, broken ? under : true);
    }
    const bool breaksAfter =
        !pasting_ && document_.findBlock(from) != document_.findBlock(from + added);
    lastInsertionEnd_ = breaksAfter ? -1 : from + added;
}

bool UndoSteps::isBreak(int position) const {
    return std::binary_search(breaks_.begin(), breaks_.end(), Break{position, false},
                              [](const Break& a, const Break& b) { return a.at < b.at; });
}

bool UndoSteps::besideInBuffer(int position) const {
    const QTextBlock block = document_.findBlock(position);
    const bool inside =
        position > block.position() && position < block.position() + block.length() - 1;
    return inside && !isBreak(position);
}

} // namespace harunami
