#pragma once

#include <QTextCursor>

#include <utility>

class QTextDocument;

namespace harunami {

// Which edits of a text view join one step to undo, as in Qt's plain-text editor: typing,
// Backspace and Delete repeated where the last one left the caret, while the characters they
// take away came into the text together (all from the typing just done, or all from before).
// Anything else, and any change made elsewhere in between, starts a step of its own.
class UndoSteps {
public:
    enum Kind { Other, Typing, Backspace, Delete };

    explicit UndoSteps(const QTextDocument& document) : document_(document) {}

    // Before an edit of `kind` at `caret`: whether it joins the last step.
    bool begin(Kind kind, const QTextCursor& caret);
    // After it: where it left the caret.
    void end(int caret);
    // A change of the text, by the view's own edit or by anything else.
    void noteChange(int from, int removed, int added, bool ownEdit);
    // An edit that never joins and that the next one may not join (undo, a paste, a drop).
    void interrupt() { last_ = {}; }

private:
    bool removesWithinOnePiece(Kind kind, int caret) const;

    struct Step {
        Kind kind = Other;
        int caret = -1;        // where it left the caret
        bool continues = true; // whether one more of the same kind could join it
    };
    const QTextDocument& document_;
    Step last_;
    Step pending_;
    std::pair<int, int> typed_{-1, -1}; // what the typing of the last step put in
};

} // namespace harunami
