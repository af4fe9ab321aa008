#include "platform/widgets/text_area.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <climits>
#include <memory>

using harunami::TextArea;

namespace {

// Shows the MIME data that a drag out of the area would carry.
class DraggedTextArea : public TextArea {
public:
    using TextArea::createMimeDataFromSelection;
};

const QString kUtf8PlainText = QStringLiteral("text/plain;charset=utf-8");

} // namespace

class TextAreaTest : public QObject {
    Q_OBJECT
private slots:
    void readsEveryLineBreakAsCrLf_data();
    void readsEveryLineBreakAsCrLf();
    void typedShiftEnterIsALineBreak();
    void noBreakSpaceStaysAsTyped();
    void selectionCountsLineBreaksAsTwoUnits_data();
    void selectionCountsLineBreaksAsTwoUnits();
    void selectionInsideALineBreakMovesToItsStart();
    void eachReplacementRaisesOneChange();
    void replacingTheWholeTextCanBeUndone();
    void rightButtonIsReportedWithoutAContextMenu();
    void everyWayOutCarriesTheSelectionAsRead_data();
    void everyWayOutCarriesTheSelectionAsRead();
    void movesAndQueriesChangeNothing_data();
    void movesAndQueriesChangeNothing();
    void emptyClipboardTextIsNotPasted();
    void typingJoinsAPasteOfLinesAsInQt();
};

void TextAreaTest::readsEveryLineBreakAsCrLf_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nominal: CR LF stays") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("LF only becomes CR LF")
        << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("CR only becomes CR LF") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("line separator becomes CR LF")
        << QStringLiteral("a\u2028b") << QStringLiteral("a\r\nb");
    QTest::newRow("paragraph separator becomes CR LF")
        << QStringLiteral("a\u2029b") << QStringLiteral("a\r\nb");
    QTest::newRow("empty lines keep their breaks")
        << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n");
}

void TextAreaTest::readsEveryLineBreakAsCrLf() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    TextArea set;
    set.setText(input);
    QCOMPARE(set.text(), expected);

    // The same text pasted through the clipboard path.
    TextArea pasted;
    QApplication::clipboard()->setText(input);
    pasted.paste();
    QCOMPARE(pasted.text(), expected);
}

void TextAreaTest::typedShiftEnterIsALineBreak() {
    TextArea area;
    area.show();
    QTest::keyClicks(&area, QStringLiteral("ab"));
    QTest::keyClick(&area, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&area, QStringLiteral("c"));
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClicks(&area, QStringLiteral("d"));
    QCOMPARE(area.text(), QStringLiteral("ab\r\nc\r\nd"));
}

void TextAreaTest::noBreakSpaceStaysAsTyped() {
    TextArea area;
    area.show();
    harunami::testing::typeText(&area, QStringLiteral("a\u00a0b\u3000c𠮷"));
    QCOMPARE(area.text(), QStringLiteral("a\u00a0b\u3000c𠮷"));
}

void TextAreaTest::selectionCountsLineBreaksAsTwoUnits_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selectedStart");
    QTest::addColumn<QString>("selected");
    // Text: "ab" CR LF "c𠮷" CR LF "d"
    QTest::newRow("nominal: within a line") << 0 << 2 << 0 << QStringLiteral("ab");
    QTest::newRow("across one line break") << 1 << 4 << 1 << QStringLiteral("b\r\nc");
    QTest::newRow("surrogate pair counts 2") << 5 << 2 << 5 << QStringLiteral("𠮷");
    QTest::newRow("across two line breaks") << 0 << 10 << 0 << QStringLiteral("ab\r\nc𠮷\r\nd");
    QTest::newRow("from the start of the last line") << 9 << 1 << 9 << QStringLiteral("d");
    QTest::newRow("robustness: beyond the end is clamped") << 9 << 50 << 9 << QStringLiteral("d");
    // Found by the fuzzer: the end was start + length in int, which overflowed.
    QTest::newRow("robustness: start and length near INT_MAX")
        << INT_MAX - 128 << INT_MAX - 4 << 10 << QString();
    QTest::newRow("robustness: length INT_MAX from inside")
        << 2 << INT_MAX << 2 << QStringLiteral("\r\nc𠮷\r\nd");
    QTest::newRow("robustness: length INT_MAX from before the start")
        << -5 << INT_MAX << 0 << QStringLiteral("ab\r\nc𠮷\r\nd");
}

void TextAreaTest::selectionCountsLineBreaksAsTwoUnits() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selectedStart);
    QFETCH(QString, selected);
    TextArea area;
    area.setText(QStringLiteral("ab\r\nc𠮷\r\nd"));
    area.setSelection(start, length);
    QCOMPARE(area.selectedText(), selected);
    QCOMPARE(area.selectionStart(), selectedStart);
    QCOMPARE(area.selectionLength(), selected.size());
}

void TextAreaTest::selectionInsideALineBreakMovesToItsStart() {
    TextArea area;
    area.setText(QStringLiteral("a\r\nb\r\nc"));
    area.setSelection(2, 0);
    QCOMPARE(area.selectionStart(), 1);
    // From inside the first pair to inside the second: both ends move to their break's start.
    area.setSelection(2, 3);
    QCOMPARE(area.selectedText(), QStringLiteral("\r\nb"));
    QCOMPARE(area.selectionLength(), 3);
}

void TextAreaTest::eachReplacementRaisesOneChange() {
    TextArea area;
    QSignalSpy changes(&area, &TextArea::changed);
    area.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    QCOMPARE(changes.count(), 1);
    area.setSelection(2, 6);
    area.replaceSelection(QStringLiteral("x\ny\rz"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(area.text(), QStringLiteral("onx\r\ny\r\nz\r\nthree"));
}

void TextAreaTest::replacingTheWholeTextCanBeUndone() {
    TextArea area;
    area.setText(QStringLiteral("first draft"));
    area.setText(QString());
    QVERIFY(area.isTextEmpty());
    area.undo();
    QCOMPARE(area.text(), QStringLiteral("first draft"));
}

void TextAreaTest::rightButtonIsReportedWithoutAContextMenu() {
    TextArea area;
    area.resize(200, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QSignalSpy released(&area, &TextArea::mouseReleased);
    QTest::mouseClick(area.viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(area.contextMenuPolicy(), Qt::PreventContextMenu);
}

void TextAreaTest::everyWayOutCarriesTheSelectionAsRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("desktop");
    QTest::newRow("nominal: no-break space stays")
        << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
    QTest::newRow("line breaks go as LF")
        << QStringLiteral("a\r\n\u00a0\r\n") << QStringLiteral("a\n\u00a0\n");
    QTest::newRow("leading U+FEFF, full-width space, surrogate pair")
        << QStringLiteral("\ufeff\u3000𠮷\u2007") << QStringLiteral("\ufeff\u3000𠮷\u2007");
}

void TextAreaTest::everyWayOutCarriesTheSelectionAsRead() {
    QFETCH(QString, text);
    QFETCH(QString, desktop);
    // The bytes of both plain-text forms: QMimeData::text() itself would drop a leading U+FEFF.
    const auto checkCarried = [&desktop](const QMimeData& data) {
        QCOMPARE(data.data(QStringLiteral("text/plain")), desktop.toUtf8());
        QCOMPARE(data.data(kUtf8PlainText), desktop.toUtf8());
    };
    DraggedTextArea area;
    area.setText(text);
    area.selectAll();
    const std::unique_ptr<QMimeData> dragged(area.createMimeDataFromSelection());
    checkCarried(*dragged);

    // Ctrl+C, then Ctrl+X, which also takes the text away.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
    checkCarried(*clipboard->mimeData());
    clipboard->clear();
    QTest::keyClick(&area, Qt::Key_X, Qt::ControlModifier);
    checkCarried(*clipboard->mimeData());
    QVERIFY(area.isTextEmpty());
}

void TextAreaTest::movesAndQueriesChangeNothing_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<bool>("queried");
    using Keys = QList<QKeyCombination>;
    const QKeyCombination right(Qt::Key_Right);
    QTest::newRow("five Right arrows") << Keys{right, right, right, right, right} << false;
    QTest::newRow("selections by keys") << Keys{QKeyCombination(Qt::ShiftModifier, Qt::Key_End),
                                                QKeyCombination(Qt::ControlModifier, Qt::Key_A)}
                                        << false;
    QTest::newRow("undo and redo with nothing to undo or redo")
        << Keys{QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
                QKeyCombination(Qt::ControlModifier, Qt::Key_Y)}
        << false;
    QTest::newRow("every input method question") << Keys{} << true;
}

void TextAreaTest::movesAndQueriesChangeNothing() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(bool, queried);
    TextArea area;
    area.show();
    area.setText(QStringLiteral("日本語の文章\r\n二行目"));
    area.document()->clearUndoRedoStacks();
    area.setTextCursor(QTextCursor(area.document()));
    QSignalSpy contents(area.document(), &QTextDocument::contentsChanged);
    QSignalSpy changes(&area, &TextArea::changed);
    for (const QKeyCombination key : keys) {
        QTest::keyClick(&area, key.key(), key.keyboardModifiers());
    }
    if (queried) {
        QInputMethodQueryEvent asked(Qt::ImQueryAll);
        QCoreApplication::sendEvent(&area, &asked);
    }
    area.viewport()->repaint();
    QCOMPARE(contents.count(), 0);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!area.document()->isUndoAvailable());
}

void TextAreaTest::emptyClipboardTextIsNotPasted() {
    // Qt's editor refuses to paste an empty text: the selection stays, nothing to undo.
    const QString text = QStringLiteral("日本語の文章");
    QApplication::clipboard()->setText(QString());
    const auto pasteOver = [&](auto& widget, auto read) {
        widget.show();
        widget.setPlainText(text);
        QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(read(widget), text);
        QCOMPARE(widget.textCursor().selectedText(), text);
        QVERIFY(!widget.document()->isUndoAvailable());
    };
    QPlainTextEdit qt;
    pasteOver(qt, [](const QPlainTextEdit& edit) { return edit.toPlainText(); });
    harunami::TextView view;
    pasteOver(view, [](const harunami::TextView& edit) { return edit.toPlainText(); });
    TextArea area;
    pasteOver(area, [](const TextArea& edit) { return edit.text(); });
}

void TextAreaTest::typingJoinsAPasteOfLinesAsInQt() {
    // Qt's editor pastes a document fragment, paragraph by paragraph: typing right after the
    // last one joins the paste's step. The text area puts its paste in as one text, as it
    // always has, after whose paragraph breaks typing is a step of its own.
    const QString text = QStringLiteral("日本語の文章");
    QApplication::clipboard()->setText(QStringLiteral("を\n貼る"));
    const auto pasteAndType = [&](auto& widget) {
        widget.show();
        widget.setPlainText(text);
        QTest::keyClick(&widget, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
        harunami::testing::typeText(&widget, QStringLiteral("ね"));
        QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
        return widget.document()->toPlainText();
    };
    QPlainTextEdit qt;
    QCOMPARE(pasteAndType(qt), text);
    harunami::TextView view;
    QCOMPARE(pasteAndType(view), text);
    TextArea area;
    QCOMPARE(pasteAndType(area), text + QStringLiteral("を\n貼る"));
}

QTEST_MAIN(TextAreaTest)
#include "text_area_test.moc"
