#pragma once

#include "platform/text_view/text_view.h"
#include "tests/differential/scenario.h"

#include <QImage>
#include <QMap>
#include <QPlainTextEdit>

namespace harunami::differential {

// One way the view and Qt's editor differ after a step: what differs (its kind: "text",
// "cursor", "im:ImHints", ...) and what each gave.
struct Divergence {
    QString kind;
    QString detail;
};

// Qt's editor with the places of its lines in view, which it keeps protected.
class QtEditor : public QPlainTextEdit {
public:
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;
};

// What one editor shows and answers after a step, each fact under its kind.
struct EditorState {
    QMap<QString, QString> facts;
    QImage pixels; // null unless asked for
};

// The view under test and Qt's editor, each in a window of its own, with the same font, size
// and text, both shown on the offscreen platform. Each step goes to one and then the other as
// real events, each with the focus and the clipboard as they stood before the step, so that
// either one's effect on the clipboard can be compared.
class SideBySide {
public:
    explicit SideBySide(const Scenario& scenario);

    // Runs `step` on both and compares what they show. A thorough comparison adds the pixels,
    // the accessible text and every line start of a fresh pair of editors given the same text,
    // font and size (so that this pair's lazy layout is left as real use leaves it).
    QList<Divergence> step(const Step& step, bool thorough);
    // Every line start of both as they stand, each laid out whole, where their viewports are
    // as wide: the last look at a run.
    QList<Divergence> compareAllLines();
    // Whether a composition holds a character beyond U+FFFF, which the view draws as one glyph
    // where Qt draws two replacement glyphs.
    bool composingSurrogates() const { return composingSurrogates_; }
    // Whether Qt's editor has its cursor or anchor between the two halves of a character beyond
    // U+FFFF, where a move through its layout's text during a composition can put it; the view
    // never splits a character, and typing there would break it in two.
    bool qtSplitsACharacter() const;

private:
    void apply(QAbstractScrollArea& editor, const Step& step);
    EditorState stateOf(TextView& view, bool thorough);
    EditorState stateOf(QtEditor& qt, bool thorough);
    // `uncomposed`, where given, is the editor's text without its composition, which the words
    // the screen reader is told are read from.
    void addCommonFacts(QAbstractScrollArea& editor, bool thorough, EditorState& state,
                        QTextDocument* uncomposed = nullptr);
    QList<Divergence> freshLineStarts();
    // What differs between the two states, the lines on screen read into each.
    QList<Divergence> differences(EditorState& view, EditorState& qt);

    TextView view_;
    QtEditor qt_;
    QString clipboard_; // what the clipboard held before the step
    bool composingSurrogates_ = false;
};

// The kinds in the order their divergences are reported.
const QStringList& divergenceKinds();
// Whether a divergence of `kind` leaves the two editors in states that differ (their text,
// caret, undo steps, scrolling or lines), after which nothing they do can be compared; other
// kinds differ in an answer or a drawing only, and the run goes on.
bool separatesTheEditors(const QString& kind);

} // namespace harunami::differential
