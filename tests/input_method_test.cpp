/*
 * Plays the part of an input method towards TextArea and TextView: it sends composition, commit
 * and query events and checks text, change signals, undo and the answers given. The helper send
 * delivers an event and then queries as IBus does, so the tests built on it also show that asking
 * does not disturb a composition. Reconversion runs in three steps, removing a range, composing
 * anew and committing, and must undo as one. Where Qt's own editor is the measure, a
 * QPlainTextEdit with the same text and cursor is asked the same questions.
 */
#include "main_window/text_area/text_area.h"
#include "platform/text_view/private/surrounding_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <algorithm>

using harunami::TextArea;
using harunami::TextView;

namespace {

// Offsets in this text count CR LF as two: 日本語 is 0 to 3, the wide space is at 5, かなかな is 6 to 10,
// and the end is 12.
const QString kText = QStringLiteral("日本語\r\n　かなかな\r\n");

// An input method's event as IBus hands it to Qt: a composition with its caret at the end, and
// a commit string with the range it replaces, relative to the caret.
void send(TextArea& area, const QString& preedit, const QString& commit = QString(),
          int replacementStart = 0, int replacementLength = 0) {
    QList<QInputMethodEvent::Attribute> attributes;
    // An event with an empty preedit ends or clears the composition, so it carries no caret. In
    // the attribute the start is the caret's place, and the length 1 makes it visible.
    if (!preedit.isEmpty()) {
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1);
    }
    QInputMethodEvent event(preedit, attributes);
    // An empty commit string with a length is a plain removal, the first step of a reconversion.
    event.setCommitString(commit, replacementStart, replacementLength);
    QCoreApplication::sendEvent(&area, &event);
    // Then, as Qt's IBus plugin does on every update, it asks for the text around the caret.
    QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition |
                                 Qt::ImAnchorPosition);
    // The answers are not read: what matters is that the area has been asked in the middle of the
    // work.
    QCoreApplication::sendEvent(&area, &query);
}

// Selects from `anchor` to `caret`, both in CR LF offsets, so the caret may stand at either end.
void select(TextArea& area, int anchor, int caret) {
    // A line break is one position in the document but two offsets in the text, so offset 6 of
    // kText is position 5. positionOfOffset makes that step.
    QTextCursor cursor(area.document());
    cursor.setPosition(area.positionOfOffset(anchor));
    cursor.setPosition(area.positionOfOffset(caret), QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
}

// Reconverts the selection as IBus with Mozc does, from what the text area tells in a query
// event: IBus counts the positions in characters. With the caret at the selection's end Mozc has
// the characters before the caret removed; either way it composes the selected ones. Gives
// them, or nothing where Mozc refuses (no selection, a position outside the text told).
QString reconvertAsMozc(TextArea& area) {
    QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition |
                                 Qt::ImAnchorPosition);
    QCoreApplication::sendEvent(&area, &query);
    // UCS-4 makes a surrogate pair one element, where QString counts two, so that cursor and
    // anchor index characters as IBus does.
    const QList<uint> characters = query.value(Qt::ImSurroundingText).toString().toUcs4();
    const uint cursor = query.value(Qt::ImCursorPosition).toUInt();
    const uint anchor = query.value(Qt::ImAnchorPosition).toUInt();
    // Equal positions mean no selection, which is also how an area that tells nothing looks, as it
    // answers 0 for both.
    if (cursor == anchor || std::max(cursor, anchor) > uint(characters.size())) {
        return QString();
    }
    const uint length = std::max(cursor, anchor) - std::min(cursor, anchor);
    const QString selected = QString::fromUcs4(
        reinterpret_cast<const char32_t*>(characters.data()) + std::min(cursor, anchor), length);
    // With the caret at the end the range lies before it, so two selected characters are removed
    // as -2, 2. With the caret at the start nothing is removed here, and the composition sent next
    // has to replace the selection itself.
    if (cursor > anchor) {
        send(area, QString(), QString(), -int(length), int(length));
    }
    send(area, selected);
    return selected;
}

} // namespace

// The tests share no state: each builds its own widgets, and the helpers work on the area they are
// given.
class InputMethodTest : public QObject {
    Q_OBJECT
private slots:
    void reconversionReplacesTheNamedRange_data();
    void reconversionReplacesTheNamedRange();
    void reconversionOfWhatTheQueriesTell_data();
    void reconversionOfWhatTheQueriesTell();
    void cancelledReconversionPutsTheTextBack();
    void commitWithARangeReplacesItInOneStep();
    void compositionTypesOverTheSelection();
    void queriesTellSeparatorsAsThemselves();
    void surroundingTextIsAStretchOfQtsAnswer_data();
    void surroundingTextIsAStretchOfQtsAnswer();
    void answersAsQtsEditor_data();
    void answersAsQtsEditor();
    void compositionOverASelectionOutlastsQueries_data();
    void compositionOverASelectionOutlastsQueries();
};

void InputMethodTest::reconversionReplacesTheNamedRange_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("replacementStart");
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("committed");
    // The input method removes the range, composes its reading anew and commits 二本後 there.
    QTest::newRow("nominal: selection with the caret at its end")
        << 0 << 3 << -3 << 3 << QStringLiteral("\r\n　かなかな\r\n")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    // Without a selection the range alone says what goes, and the result is the same as in the row
    // above.
    QTest::newRow("nothing selected: the text before the caret")
        << 3 << 3 << -3 << 3 << QStringLiteral("\r\n　かなかな\r\n")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    // The range is relative to the caret, which now stands before the text, so it starts at 0.
    QTest::newRow("selection with the caret at its start")
        << 3 << 0 << 0 << 3 << QStringLiteral("\r\n　かなかな\r\n")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    // The caret at 10 minus 4 gives 6, the first か; the wide space at 5 stays.
    QTest::newRow("selection on a later line")
        << 6 << 10 << -4 << 4 << QStringLiteral("日本語\r\n　\r\n")
        << QStringLiteral("日本語\r\n　二本後\r\n");
    // From the caret at 3 the range covers 語 alone. 日本 stays although it is selected too, so the
    // removal must not take the selection along.
    QTest::newRow("a range inside the selection: only the range goes")
        << 0 << 3 << -1 << 1 << QStringLiteral("日本\r\n　かなかな\r\n")
        << QStringLiteral("日本二本後\r\n　かなかな\r\n");
    // The range would run from 43 before the text to 57, but is cut to the line, offsets 5 to 10.
    // Both line breaks stay.
    QTest::newRow("robustness: a range beyond the caret's line stays inside it")
        << 7 << 7 << -50 << 100 << QStringLiteral("日本語\r\n\r\n")
        << QStringLiteral("日本語\r\n二本後\r\n");
}

void InputMethodTest::reconversionReplacesTheNamedRange() {
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, replacementStart);
    QFETCH(int, replacementLength);
    QFETCH(QString, removed);
    QFETCH(QString, committed);
    TextArea area;
    area.setText(kText);
    select(area, anchor, caret);
    QSignalSpy changes(&area, &TextArea::changed);

    // The removal alone already counts as a change of the text; the two compositions after it must
    // not signal.
    send(area, QString(), QString(), replacementStart, replacementLength);
    QCOMPARE(area.text(), removed);
    QCOMPARE(changes.count(), 1);
    send(area, QStringLiteral("にほんご"));
    send(area, QStringLiteral("二本後"));
    QCOMPARE(area.text(), removed); // the composition is not text yet
    QCOMPARE(changes.count(), 1);
    send(area, QString(), QStringLiteral("二本後"));
    QCOMPARE(area.text(), committed);
    QCOMPARE(changes.count(), 2);
    // The caret stands after the commit string, nothing selected.
    QTextCursor caretAfter = area.textCursor();
    QVERIFY(!caretAfter.hasSelection());
    // Works on a copy of the cursor, so the area's caret stays put. Three steps to the left select
    // what was just committed.
    caretAfter.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    QCOMPARE(caretAfter.selectedText(), QStringLiteral("二本後"));

    // One undo brings back the text before the reconversion; redo its result.
    const int changesBeforeUndo = changes.count();
    // Removal and commit came in separate events, with compositions between them, yet a single
    // undo must take back both and signal once.
    area.undo();
    QCOMPARE(area.text(), kText);
    QCOMPARE(changes.count(), changesBeforeUndo + 1);
    area.redo();
    QCOMPARE(area.text(), committed);
}

void InputMethodTest::reconversionOfWhatTheQueriesTell_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("reconverted");
    QTest::addColumn<QString>("committed");
    // Mozc composes the selection anew and 二本後 is committed in its place.
    QTest::newRow("nominal: the caret at the selection's end")
        << kText << 0 << 3 << QStringLiteral("日本語")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    QTest::newRow("the caret at the selection's start")
        << kText << 3 << 0 << QStringLiteral("日本語")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    QTest::newRow("on a later line") << kText << 6 << 10 << QStringLiteral("かなかな")
                                     << QStringLiteral("日本語\r\n　二本後\r\n");
    // The pair fills offsets 0 and 1, so 野家 is 2 to 4 in UTF-16 but 1 to 3 in characters. Told as
    // 2 and 4, Mozc would pick 家x.
    QTest::newRow("after a surrogate pair, which IBus counts as one character")
        << QStringLiteral("𠮷野家x") << 2 << 4 << QStringLiteral("野家")
        << QStringLiteral("𠮷二本後x");
    // With the pair behind the selection, positions in units and in characters are the same.
    QTest::newRow("before a surrogate pair")
        << QStringLiteral("x野家𠮷") << 3 << 1 << QStringLiteral("野家")
        << QStringLiteral("x二本後𠮷");
    QTest::newRow("separators held by stand-ins are told as themselves")
        << QStringLiteral("野\u2029家\ufdd0x") << 0 << 4 << QStringLiteral("野\u2029家\ufdd0")
        << QStringLiteral("二本後x");
    // The selection is two characters but three UTF-16 units. A removal counted in characters, as
    // the helper sends it, would leave one unit behind.
    QTest::newRow("a surrogate pair selected: nothing told, Mozc refuses")
        << QStringLiteral("x𠮷野") << 1 << 4 << QString() << QString();
    // Offsets 2 to 7 run from 語 over the CR LF to the first か on the next line.
    QTest::newRow("a selection over a line break: Mozc refuses")
        << kText << 2 << 7 << QString() << QString();
}

void InputMethodTest::reconversionOfWhatTheQueriesTell() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, reconverted);
    QFETCH(QString, committed);
    TextArea area;
    area.setText(text);
    select(area, anchor, caret);
    QCOMPARE(reconvertAsMozc(area), reconverted);
    // A refusal must leave the text untouched, selection included, so there is nothing to commit
    // or undo.
    if (reconverted.isEmpty()) {
        QCOMPARE(area.text(), text);
        return;
    }
    // The commit names no range: it takes the place of the composition, which stands where the
    // selection was.
    send(area, QString(), QStringLiteral("二本後"));
    QCOMPARE(area.text(), committed);
    area.undo();
    QCOMPARE(area.text(), text);
}

void InputMethodTest::cancelledReconversionPutsTheTextBack() {
    // Esc in Mozc: the composition goes back to the removed text and commits it.
    TextArea area;
    area.setText(kText);
    select(area, 0, 3);
    send(area, QString(), QString(), -3, 3);
    send(area, QStringLiteral("日本語"));
    send(area, QStringLiteral("にほんご"));
    // The text comes back through this commit and not by an undo, so it must land exactly where
    // the range was removed.
    send(area, QString(), QStringLiteral("日本語"));
    QCOMPARE(area.text(), kText);
    // Then a word typed afresh is an edit of its own.
    send(area, QStringLiteral("か"));
    // The caret was left after 日本語, so the new word follows it, and the undo below must take away
    // this word alone.
    send(area, QString(), QStringLiteral("蚊"));
    QCOMPARE(area.text(), QStringLiteral("日本語蚊\r\n　かなかな\r\n"));
    area.undo();
    QCOMPARE(area.text(), kText);
}

void InputMethodTest::commitWithARangeReplacesItInOneStep() {
    TextArea area;
    area.setText(kText);
    select(area, 0, 3);
    QSignalSpy changes(&area, &TextArea::changed);
    // Selection and range are the same three characters here. They must go once, and removal and
    // insertion must show as one change, where the stepwise reconversion gives two.
    send(area, QString(), QStringLiteral("二本後"), -3, 3);
    QCOMPARE(area.text(), QStringLiteral("二本後\r\n　かなかな\r\n"));
    QCOMPARE(changes.count(), 1);
    area.undo();
    QCOMPARE(area.text(), kText);
}

void InputMethodTest::compositionTypesOverTheSelection() {
    // A composition that names no range replaces the selection, as typing does, and undoes
    // with it in one step.
    TextArea area;
    area.setText(kText);
    select(area, 7, 5); // "　か", the caret at its start
    QSignalSpy changes(&area, &TextArea::changed);
    // The selection goes with the first composition event, before anything is committed, and that
    // is the first change. The longer composition adds none; the commit makes the second.
    send(area, QStringLiteral("か"));
    QCOMPARE(area.text(), QStringLiteral("日本語\r\nなかな\r\n"));
    send(area, QStringLiteral("かな"));
    QCOMPARE(changes.count(), 1);
    send(area, QString(), QStringLiteral("仮名"));
    QCOMPARE(area.text(), QStringLiteral("日本語\r\n仮名なかな\r\n"));
    QCOMPARE(changes.count(), 2);
    area.undo();
    QCOMPARE(area.text(), kText);
}

void InputMethodTest::queriesTellSeparatorsAsThemselves() {
    TextArea area;
    area.setText(QStringLiteral("野\u2029家\ufdd0x\r\n\ufdd1"));
    // The selection starts at offset 0 and ends at the caret, so the text before the caret and the
    // selected text are the same two characters.
    select(area, 0, 2);
    QInputMethodQueryEvent query(Qt::ImCurrentSelection | Qt::ImTextBeforeCursor |
                                 Qt::ImTextAfterCursor);
    QCoreApplication::sendEvent(&area, &query);
    QCOMPARE(query.value(Qt::ImCurrentSelection).toString(), QStringLiteral("野\u2029"));
    QCOMPARE(query.value(Qt::ImTextBeforeCursor).toString(), QStringLiteral("野\u2029"));
    // The line break is told as a single \n, not as the CR LF that text() gives.
    QCOMPARE(query.value(Qt::ImTextAfterCursor).toString(), QStringLiteral("家\ufdd0x\n\ufdd1"));
}

void InputMethodTest::surroundingTextIsAStretchOfQtsAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("told");
    // Twelve characters, 5000 times: 60,000 in one paragraph without a line break.
    const QString paragraph = QStringLiteral("彼女は窓の外を見ていた。").repeated(5000);
    QTest::newRow("a short line, told whole") << kText << 6 << 8 << true;
    QTest::newRow("a paragraph of 60,000 characters, at its start") << paragraph << 0 << 0 << true;
    QTest::newRow("the same in its middle, a selection") << paragraph << 30'000 << 30'040 << true;
    QTest::newRow("the same at its end") << paragraph << 60'000 << 60'000 << true;
    QTest::newRow("the longest selection told")
        << paragraph << 10 << 10 + harunami::kLongestSurroundingSelection << true;
    // One character over the limit: 11 + the longest length, less the anchor at 10.
    QTest::newRow("a longer selection: nothing told")
        << paragraph << 10 << 11 + harunami::kLongestSurroundingSelection << false;
}

void InputMethodTest::surroundingTextIsAStretchOfQtsAnswer() {
    // Qt's editor tells the whole paragraph, which Mozc cannot take past about 45,000
    // characters; the text area tells a stretch of it around the caret and the selection, with
    // the caret and the anchor where they stand in it.
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(bool, told);
    TextArea area;
    area.setText(text);
    select(area, anchor, caret);
    QPlainTextEdit qt;
    qt.setPlainText(text);
    QTextCursor cursor = qt.textCursor();
    // Taken from the area's cursor as document positions, so no offsets need converting and both
    // editors select the same text.
    cursor.setPosition(area.textCursor().anchor());
    cursor.setPosition(area.textCursor().position(), QTextCursor::KeepAnchor);
    qt.setTextCursor(cursor);
    // Taking the widget as a QWidget puts the question to both editors through the same virtual
    // function.
    const auto answer = [](QWidget& widget, Qt::InputMethodQuery query) {
        return widget.inputMethodQuery(query);
    };
    const QString stretch = answer(area, Qt::ImSurroundingText).toString();
    const int stretchCursor = answer(area, Qt::ImCursorPosition).toInt();
    const int stretchAnchor = answer(area, Qt::ImAnchorPosition).toInt();
    // Both positions must be 0 along with the empty text: positions without a text to go with them
    // would point outside it.
    if (!told) {
        QCOMPARE(stretch, QString());
        QCOMPARE(stretchCursor, 0);
        QCOMPARE(stretchAnchor, 0);
        return;
    }
    const QString whole = answer(qt, Qt::ImSurroundingText).toString();
    // Where the stretch begins in the paragraph: the caret's place in Qt's answer less its place
    // in the stretch. The anchor must be shifted by the same amount, and the stretch must be the
    // piece of the paragraph found there.
    const int start = answer(qt, Qt::ImCursorPosition).toInt() - stretchCursor;
    QCOMPARE(answer(qt, Qt::ImAnchorPosition).toInt() - start, stretchAnchor);
    QCOMPARE(stretch, whole.mid(start, stretch.size()));
    // All of the selection and what stands around it, but not much more.
    QVERIFY(std::min(stretchCursor, stretchAnchor) >=
            std::min(start, harunami::kSurroundingContext));
    // After the selection at least 1000 units must follow, or as many as the paragraph still has;
    // at its very end that is 0.
    QVERIFY(
        stretch.size() - std::max(stretchCursor, stretchAnchor) >=
        std::min<qsizetype>(whole.size() - start - std::max(stretchCursor, stretchAnchor), 1000));
    // These characters take three bytes each in UTF-8, so the whole paragraph would be 180,000
    // bytes. Below 65,536 there is room for 21,845 of them.
    QVERIFY(stretch.toUtf8().size() < 64 * 1024);
}

void InputMethodTest::answersAsQtsEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("composition");
    QTest::addColumn<int>("scrolledTo"); // the scroll bar's value afterwards, -1 to leave it
    // Anchor and caret are document positions here, not CR LF offsets: the lines start at 0, 8 and
    // 15, and each break counts once.
    const QString lines = QStringLiteral("日本語の文章。\n二行目の文。\n三行目\n");
    // Scrolled inside a paragraph, the view stands a fraction of a pixel off whole lines.
    const QString paragraph = QStringLiteral("彼女は窓の外を見ていた。").repeated(250);
    QTest::newRow("the caret inside a line") << lines << 3 << 3 << QString() << -1;
    QTest::newRow("a selection from the paragraph before") << lines << 2 << 11 << QString() << -1;
    QTest::newRow("a selection into the paragraph after") << lines << 11 << 17 << QString() << -1;
    QTest::newRow("the caret on the third line") << lines << 16 << 16 << QString() << -1;
    QTest::newRow("a composition") << lines << 3 << 3 << QStringLiteral("にほんご") << -1;
    QTest::newRow("a composition on a line with a fallback glyph")
        << QStringLiteral("𠮷野の家") << 2 << 2 << QStringLiteral("にほんご") << -1;
    QTest::newRow("a composition with a fallback glyph")
        << QStringLiteral("野の家") << 1 << 1 << QStringLiteral("𠮷") << -1;
    // The paragraph has 12 times 250, or 3000, characters, and the caret stands in its middle.
    QTest::newRow("a long paragraph scrolled to the caret")
        << paragraph << 1500 << 1500 << QString() << -1;
    QTest::newRow("the same scrolled on, the caret near the top")
        << paragraph << 1500 << 1500 << QString() << 45;
}

void InputMethodTest::answersAsQtsEditor() {
    // What an input method asks of the view, against Qt's plain-text editor beside it.
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, composition);
    QFETCH(int, scrolledTo);
    TextView view;
    QPlainTextEdit qt;
    // Rectangles are compared below, so both editors need the same font, size and text to break
    // lines at the same places.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(10.5);
    for (QAbstractScrollArea* widget :
         {static_cast<QAbstractScrollArea*>(&view), static_cast<QAbstractScrollArea*>(&qt)}) {
        widget->setFont(font);
        widget->resize(400, 300);
        widget->show();
    }
    view.setPlainText(text);
    qt.setPlainText(text);
    // Lets the show and resize events through, so that both views are laid out before cursors are
    // placed in them.
    QApplication::processEvents();
    // Takes the cursor by value: each editor passes its own, as a cursor belongs to one document.
    const auto placed = [&](QTextCursor cursor) {
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        return cursor;
    };
    view.setTextCursor(placed(view.textCursor()));
    qt.setTextCursor(placed(qt.textCursor()));
    for (QAbstractScrollArea* widget :
         {static_cast<QAbstractScrollArea*>(&view), static_cast<QAbstractScrollArea*>(&qt)}) {
        if (!composition.isEmpty()) {
            // The composition's caret stands after two UTF-16 units: behind にほ in にほんご, and behind
            // the whole of 𠮷, which is one pair.
            QInputMethodEvent event(
                composition, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1)});
            QApplication::sendEvent(widget, &event);
        }
        // The scroll comes after cursor and composition, so that it has the last word on which
        // part of the text is in view.
        if (scrolledTo >= 0) {
            widget->verticalScrollBar()->setValue(scrolledTo);
        }
    }
    QApplication::processEvents();
    QStringList differences;
    // One event per query, and differences are collected, so a failing row names each answer that
    // is off and not just the first.
    for (const Qt::InputMethodQuery query :
         {Qt::ImHints, Qt::ImCursorRectangle, Qt::ImAnchorRectangle, Qt::ImCursorPosition,
          Qt::ImAnchorPosition, Qt::ImSurroundingText, Qt::ImCurrentSelection,
          Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor, Qt::ImAbsolutePosition}) {
        QInputMethodQueryEvent asked(query);
        QInputMethodQueryEvent askedQt(query);
        QApplication::sendEvent(&view, &asked);
        QApplication::sendEvent(&qt, &askedQt);
        if (asked.value(query) != askedQt.value(query)) {
            differences << QStringLiteral("query 0x%1: %2 against Qt's %3")
                               .arg(QString::number(query, 16),
                                    QDebug::toString(asked.value(query)),
                                    QDebug::toString(askedQt.value(query)));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

void InputMethodTest::compositionOverASelectionOutlastsQueries_data() {
    QTest::addColumn<int>("query");
    // An empty set of queries gives the case in which nothing is asked for comparison.
    QTest::newRow("none") << 0;
    QTest::newRow("anchor rectangle") << int(Qt::ImAnchorRectangle);
    QTest::newRow("cursor rectangle") << int(Qt::ImCursorRectangle);
    QTest::newRow("what IBus asks") << int(Qt::ImSurroundingText | Qt::ImCursorPosition |
                                           Qt::ImAnchorPosition | Qt::ImCurrentSelection);
}

void InputMethodTest::compositionOverASelectionOutlastsQueries() {
    // Whatever the input method asks while it composes over the selection, the commit is
    // undone with the selection's removal in one step.
    QFETCH(int, query);
    const QString text = QStringLiteral("日本語の文章");
    TextArea area;
    // Shown because repaint() below does nothing on a hidden widget.
    area.show();
    area.setText(text);
    area.setTextCursor(QTextCursor(area.document()));
    // The cursor was put at the start, so Shift+End selects the whole line with the caret at its
    // end.
    QTest::keyClick(&area, Qt::Key_End, Qt::ShiftModifier);
    send(area, QStringLiteral("にほんご"));
    QInputMethodQueryEvent asked{Qt::InputMethodQueries(query)};
    QCoreApplication::sendEvent(&area, &asked);
    // repaint() paints at once, where update() would wait for the event loop, so a painting falls
    // between composition and commit.
    area.viewport()->repaint();
    send(area, QString(), QStringLiteral("日本語"));
    QCOMPARE(area.text(), QStringLiteral("日本語"));
    // Undone by the key this time, so the shortcut has to reach the same single step as undo().
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area.text(), text);
}

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
