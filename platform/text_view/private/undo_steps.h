#pragma once

#include <QList>
#include <QTextCursor>

#include <vector>

class QTextDocument;

namespace harunami {

// The kinds of edit that Qt's editor may join to the step before.
enum class EditKind : int { Other, Typing, Backspace, Delete };

// Which edits of a text view join one step to undo, as in Qt's plain-text editor. There every
// edit that is not a lone typed text or a lone Backspace or Delete is an edit block of its own;
// a lone edit is added to the command on top of the undo stack where it continues it
// (QTextDocumentPrivate::appendUndoItem, QTextUndoCommand::tryMerge):
// - typing, where the top command put text in that ends at the caret and nothing has gone into
//   the text since (the top may be the last part of a block: a paste, a replaced selection, an
//   input method's commit; or typing, before an undo or after a redo);
// - Backspace or Delete, where the top command is a lone removal right beside it and the
//   character taken away sat in Qt's text buffer right beside those it took, on the same side
//   (one piece of the text as it came in: whichever key took either).
// The view's own document makes every edit a block (so that no cursor measures its x), and
// joins an edit to the last step where this says Qt would have.
//
// The steps are kept in order with Qt's undo stack: the one on top of each is what the next
// edit is compared with, and undo and redo move along them. Invariant: `steps_` has one entry
// per step of the document's undo stack, `done_` of them done, while every change of the text
// is noted here. Where characters sit in the buffer is known only as far as `breaks_` tells.
class UndoSteps {
public:
    using Kind = EditKind;
    using enum EditKind;

    explicit UndoSteps(const QTextDocument& document) : document_(document) {}

    // Before an edit of `kind` at `caret`: whether it joins the last step.
    bool begin(Kind kind, const QTextCursor& caret);
    // Where the edit begun changes the text first, for a lone removal or one of a selection.
    int firstChange() const { return pending_.from; }
    // A change of the text: by the edit last begun (`ownEdit`), an undo or redo, or anything
    // else, which is a step of its own.
    void noteChange(int from, int removed, int added, bool ownEdit);
    // After a drop: where the dropped text ends (the change noted spans the text moved too).
    void end(int caret);

    // Around an undo or redo of the document: its changes move along the steps.
    void beginReplay(bool undoing) {
        replaying_ = true;
        undoing_ = undoing;
    }
    void endReplay(bool undone);
    // Changes not the view's own go into the last step while set.
    void joinChanges(bool join) { joining_ = join; }
    // The next change is a paste of `length` positions over `replaced` ones, which Qt's editor
    // puts in paragraph by paragraph.
    void expectPaste(int replaced, int length) {
        pasting_ = true;
        paste_ = {replaced, length};
    }
    // The text was replaced with nothing to undo.
    void reset();

private:
    enum Command { Inserted, Removed, Unmergeable };
    struct Step {
        Command command = Unmergeable;
        bool lone = false;        // a lone command, not a block
        int end = -1;             // Inserted: where its text ends
        int appends = 0;          // Inserted: the count of insertions when its text went in
        int at = -1;              // Removed: where it took text away
        bool joinsBefore = false; // Removed: the character before it sat beside it in the buffer
        bool joinsAfter = false;  // Removed: the character after it did
        // Whether `breaks_` broke the text where the step's first change took text away or
        // put it in, before it, and at the end of what it took: what its undo puts back.
        bool brokenBefore = false;
        bool brokenAfter = false;
    };
    struct Pending {
        Kind kind = Other;
        bool lone = false;
        bool joins = false;
        int from = 0; // where it first changes the text: a lone removal, where what it takes starts
        bool joinsBefore = false;
        bool joinsAfter = false;
        bool extendsAfter = false; // joins a lone removal at its place (else before it)
    };
    struct Break {
        int at;
        bool under;
    };
    Step* top();
    Step stepOf(const Pending& edit, bool own, int from, int added) const;
    void notePieces(int from, int removed, int added, bool followsTop);
    std::vector<Break>::iterator breakFrom(int position);
    void mark(int position, bool broken, bool under);
    bool isBreak(int position) const;
    bool besideInBuffer(int position) const;

    const QTextDocument& document_;
    QList<Step> steps_;
    int done_ = 0;
    int appends_ = 0; // how many changes have put text in: each appends to Qt's buffer
    // Where two neighbouring characters do not sit side by side in Qt's buffer, as far as the
    // changes since the text was set tell: each insertion and removal makes such a break at
    // its edges, except text typed on where the latest insertion ended. `under`: whether the
    // text stays broken there once the piece that ends there is taken away whole. Sorted.
    std::vector<Break> breaks_;
    int lastInsertionEnd_ = -1; // where the text the latest insertion put in ends now
    Pending pending_;
    bool replaying_ = false;
    bool undoing_ = false; // replaying an undo
    bool joining_ = false;
    bool pasting_ = false;
    struct {
        int replaced = 0;
        int length = 0;
    } paste_;
};

} // namespace harunami
