#include "platform/widgets/text_area.h"

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <algorithm>

using harunami::TextArea;

namespace {

const QString kText = QStringLiteral("日本語\r\n　かなかな\r\n");

// An input method's event as IBus hands it to Qt: a composition with its caret at the end, and
// a commit string with the range it replaces, relative to the caret.
void send(TextArea& area, const QString& preedit, const QString& commit = QString(),
          int replacementStart = 0, int replacementLength = 0) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1);
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit, replacementStart, replacementLength);
    QCoreApplication::sendEvent(&area, &event);
}

// Selects from `anchor` to `caret`, both in CR LF offsets, so the caret may stand at either end.
void select(TextArea& area, int anchor, int caret) {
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
    const QList<uint> characters = query.value(Qt::ImSurroundingText).toString().toUcs4();
    const uint cursor = query.value(Qt::ImCursorPosition).toUInt();
    const uint anchor = query.value(Qt::ImAnchorPosition).toUInt();
    if (cursor == anchor || std::max(cursor, anchor) > uint(characters.size())) {
        return QString();
    }
    const uint length = std::max(cursor, anchor) - std::min(cursor, anchor);
    const QString selected = QString::fromUcs4(
        reinterpret_cast<const char32_t*>(characters.data()) + std::min(cursor, anchor), length);
    if (cursor > anchor) {
        send(area, QString(), QString(), -int(length), int(length));
    }
    send(area, selected);
    return selected;
}

} // namespace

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
    QTest::newRow("nothing selected: the text before the caret")
        << 3 << 3 << -3 << 3 << QStringLiteral("\r\n　かなかな\r\n")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    QTest::newRow("selection with the caret at its start")
        << 3 << 0 << 0 << 3 << QStringLiteral("\r\n　かなかな\r\n")
        << QStringLiteral("二本後\r\n　かなかな\r\n");
    QTest::newRow("selection on a later line")
        << 6 << 10 << -4 << 4 << QStringLiteral("日本語\r\n　\r\n")
        << QStringLiteral("日本語\r\n　二本後\r\n");
    QTest::newRow("a range inside the selection: only the range goes")
        << 0 << 3 << -1 << 1 << QStringLiteral("日本\r\n　かなかな\r\n")
        << QStringLiteral("日本二本後\r\n　かなかな\r\n");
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
    caretAfter.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    QCOMPARE(caretAfter.selectedText(), QStringLiteral("二本後"));

    // One undo brings back the text before the reconversion; redo its result.
    const int changesBeforeUndo = changes.count();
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
    QTest::newRow("after a surrogate pair, which IBus counts as one character")
        << QStringLiteral("𠮷野家x") << 2 << 4 << QStringLiteral("野家")
        << QStringLiteral("𠮷二本後x");
    QTest::newRow("before a surrogate pair")
        << QStringLiteral("x野家𠮷") << 3 << 1 << QStringLiteral("野家")
        << QStringLiteral("x二本後𠮷");
    QTest::newRow("a surrogate pair selected: nothing told, Mozc refuses")
        << QStringLiteral("x𠮷野") << 1 << 4 << QString() << QString();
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
    if (reconverted.isEmpty()) {
        QCOMPARE(area.text(), text);
        return;
    }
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
    send(area, QString(), QStringLiteral("日本語"));
    QCOMPARE(area.text(), kText);
    // Then a word typed afresh is an edit of its own.
    send(area, QStringLiteral("か"));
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

void InputMethodTest::compositionOverASelectionOutlastsQueries_data() {
    QTest::addColumn<int>("query");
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
    area.show();
    area.setText(text);
    area.setTextCursor(QTextCursor(area.document()));
    QTest::keyClick(&area, Qt::Key_End, Qt::ShiftModifier);
    send(area, QStringLiteral("にほんご"));
    QInputMethodQueryEvent asked{Qt::InputMethodQueries(query)};
    QCoreApplication::sendEvent(&area, &asked);
    area.viewport()->repaint();
    send(area, QString(), QStringLiteral("日本語"));
    QCOMPARE(area.text(), QStringLiteral("日本語"));
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area.text(), text);
}

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
