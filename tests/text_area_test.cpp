/*
 * Exercises the program's text area from the outside: text goes in by call, keyboard, clipboard,
 * drop and input method, and is read back as text, selections, caret positions, MIME data and undo
 * steps. Callers see UTF-16 units in which a line break is CR LF and counts two, while the
 * document below counts a break as one position; many cases check the step between these two
 * counts. Several cases run the same edits on a plain Qt editor or document and compare the
 * results. The system clipboard is the one state the cases share, so those that use it set or
 * clear it first.
 */
#include "main_window/text_area/text_area.h"
#include "tests/support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <climits>
#include <memory>
#include <utility>

using harunami::TextArea;

namespace {

// Shows the MIME data that a drag out of the area would carry.
class DraggedTextArea : public TextArea {
public:
    using TextArea::createMimeDataFromSelection;
};

// The second form in which plain text is expected on the clipboard and in a drag; its bytes must
// equal those under "text/plain".
const QString kUtf8PlainText = QStringLiteral("text/plain;charset=utf-8");

// The characters a QTextDocument would take as its own marks, and U+2028, which it keeps.
const QString kSeparators[] = {QStringLiteral("\u2028"), QStringLiteral("\u2029"),
                               QStringLiteral("\ufdd0"), QStringLiteral("\ufdd1")};

// Names test rows readably, since the characters themselves would not show: U+FDD0 gives "fdd0"
// from the base 16 conversion and "U+FDD0" after toUpper(). Only the first UTF-16 unit is read, so
// the argument must not be empty or a surrogate pair.
QString codePointName(const QString& character) {
    return QStringLiteral("U+%1").arg(character.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// Delivers the text as an input method does when composition ends: a commit string with no preedit
// before it. sendEvent() returns only after the widget has handled the event, so the event can
// live on the stack.
void sendCommit(QWidget& widget, const QString& commit) {
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(&widget, &event);
}

// Plays the end of a drag over the viewport, which is the widget that receives drag events in a
// scroll area. The enter event has to go first, because Qt gives a drop only to a widget that has
// accepted the drag; `data` must outlive both events, which only point to it.
void drop(QWidget& viewport, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &enter);
    QDropEvent dropped({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &dropped);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the table
// for the slot of the same name. A new pair therefore needs both names to match exactly.
class TextAreaTest : public QObject {
    Q_OBJECT
private slots:
    void aScreenReaderReadsSeparatorsAsThemselves();
    void readsEveryLineBreakAsCrLf_data();
    void readsEveryLineBreakAsCrLf();
    void typedShiftEnterIsALineBreak();
    void noBreakSpaceStaysAsTyped();
    void selectionCountsLineBreaksAsTwoUnits_data();
    void selectionCountsLineBreaksAsTwoUnits();
    void selectionInsideALineBreakMovesToItsStart();
    void eachReplacementRaisesOneChange();
    void replacingTheWholeTextCanBeUndone();
    void takenTextEntersWhole_data();
    void takenTextEntersWhole();
    void wholeReplacementUndoesAsQtsOwnEdit_data();
    void wholeReplacementUndoesAsQtsOwnEdit();
    void rightButtonIsReportedWithoutAContextMenu();
    void everyWayOutCarriesTheSelectionAsRead_data();
    void everyWayOutCarriesTheSelectionAsRead();
    void separatorsComeInAsThemselves_data();
    void separatorsComeInAsThemselves();
    void lookAlikesBesideStandInsStayThemselves();
    void caretStepsOverASeparator_data();
    void caretStepsOverASeparator();
    void movesAndQueriesChangeNothing_data();
    void movesAndQueriesChangeNothing();
    void emptyClipboardTextIsNotPasted();
    void typingJoinsAPasteOfLinesAsInQt();
};

// Pairs an input with its reading by text(). The separators matter because a QTextDocument uses
// U+2029 and U+2028 for its own paragraph and line breaks, and a reading that took them for breaks
// would turn them into CR LF.
void TextAreaTest::readsEveryLineBreakAsCrLf_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nominal: CR LF stays") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("LF only becomes CR LF")
        << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("CR only becomes CR LF") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("line separator is no line break")
        << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
    // A real LF follows the separator, so the row fails both when the separator is converted and
    // when the break is not.
    QTest::newRow("paragraph separator is no line break")
        << QStringLiteral("a\u2029b\n") << QStringLiteral("a\u2029b\r\n");
    QTest::newRow("empty lines keep their breaks")
        << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n");
}

// Runs the row through setText() and through paste(), on two areas, since both ways in must
// normalise breaks alike.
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

// Shift+Enter makes Qt's editors insert a line separator instead of a new paragraph. The reading
// must still be CR LF, as for plain Enter, although a U+2028 that came in as text is read as
// itself.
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

// QTextDocument::toPlainText() turns U+00A0 into an ordinary space, so a text() that relied on it
// would fail here. The full-width space and the surrogate pair must survive as well.
void TextAreaTest::noBreakSpaceStaysAsTyped() {
    TextArea area;
    area.show();
    harunami::testing::typeText(&area, QStringLiteral("a\u00a0b\u3000c𠮷"));
    QCOMPARE(area.text(), QStringLiteral("a\u00a0b\u3000c𠮷"));
}

// Offsets in the text are a 0, b 1, CR LF 2 and 3, c 4, the surrogate pair 5 and 6, CR LF 7 and 8,
// d 9, with the end at 10. Start 1 and length 4 thus cover b, CR, LF and c.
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
    // 9 + 50 would end at 59; the end is held at 10, which leaves one unit selected.
    QTest::newRow("robustness: beyond the end is clamped") << 9 << 50 << 9 << QStringLiteral("d");
    // Found by the fuzzer: the end was start + length in int, which overflowed.
    QTest::newRow("robustness: start and length near INT_MAX")
        << INT_MAX - 128 << INT_MAX - 4 << 10 << QString();
    QTest::newRow("robustness: length INT_MAX from inside")
        << 2 << INT_MAX << 2 << QStringLiteral("\r\nc𠮷\r\nd");
    // The start is raised from -5 to 0 and the end held at 10, so the whole text is selected.
    QTest::newRow("robustness: length INT_MAX from before the start")
        << -5 << INT_MAX << 0 << QStringLiteral("ab\r\nc𠮷\r\nd");
}

// The length is compared with the size of the expected text, not with the length asked for,
// because a clamped selection must report what it really holds.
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
    // Offset 2 lies between the CR at 1 and the LF at 2, a place the document has no position for,
    // so the caret goes back to 1.
    area.setSelection(2, 0);
    QCOMPARE(area.selectionStart(), 1);
    // From inside the first pair to inside the second: both ends move to their break's start.
    area.setSelection(2, 3);
    // Asked for 2 to 5, the selection becomes 1 to 4: CR, LF and b, three units.
    QCOMPARE(area.selectedText(), QStringLiteral("\r\nb"));
    QCOMPARE(area.selectionLength(), 3);
}

// One call may remove text and insert several lines, yet listeners must hear of it once, or they
// would act on a state halfway through the replacement.
void TextAreaTest::eachReplacementRaisesOneChange() {
    TextArea area;
    QSignalSpy changes(&area, &TextArea::changed);
    area.setText(QStringLiteral("one\r\ntwo\r\nthree"));
    QCOMPARE(changes.count(), 1);
    // Units 2 to 7 are "e", CR LF and "two". The replacement has one LF and one CR, and both read
    // back as CR LF.
    area.setSelection(2, 6);
    area.replaceSelection(QStringLiteral("x\ny\rz"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(area.text(), QStringLiteral("onx\r\ny\r\nz\r\nthree"));
}

// Qt's own setPlainText() throws the undo history away; setText() has to keep the old text within
// reach of undo, even when the new text is empty.
void TextAreaTest::replacingTheWholeTextCanBeUndone() {
    TextArea area;
    area.setText(QStringLiteral("first draft"));
    area.setText(QString());
    QVERIFY(area.isTextEmpty());
    area.undo();
    QCOMPARE(area.text(), QStringLiteral("first draft"));
}

void TextAreaTest::takenTextEntersWhole_data() {
    // A text taken in enters in pieces from its end; `pair` straddles the last piece's start.
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("expected"); // how text() reads the pair
    QTest::newRow("CR LF") << QStringLiteral("\r\n") << QStringLiteral("\r\n");
    // These two units are not one break: the lone CR reads as CR LF and the separator follows it
    // as itself.
    QTest::newRow("CR and a line separator")
        << QStringLiteral("\r\u2028") << QStringLiteral("\r\n\u2028");
    QTest::newRow("surrogate pair") << QStringLiteral("𠮷") << QStringLiteral("𠮷");
}

void TextAreaTest::takenTextEntersWhole() {
    QFETCH(QString, pair);
    QFETCH(QString, expected);
    // With N for kTakenPieceUnits, the head has N + 1 units and the tail N - 1. Counting N units
    // back from the end lands between the two units of `pair`, where a plain cut would split the
    // CR LF or the surrogate pair.
    const QString head = QString(TextArea::kTakenPieceUnits, QChar(u'あ')) + QStringLiteral("\n");
    const QString tail = QString(TextArea::kTakenPieceUnits - 1, QChar(u'い'));
    const QString whole = head + pair + tail;
    // The same replacement taken in and copied in: nothing may tell them apart.
    TextArea taking;
    TextArea copying;
    for (TextArea* area : {&taking, &copying}) {
        area->setText(QStringLiteral("first draft"));
        area->setSelection(3, 2);
    }
    // The spy starts after the preparation, so the count of 1 below stands for the taken text
    // alone, however many pieces it enters in.
    QSignalSpy changes(&taking, &TextArea::changed);
    QString taken = whole;
    // A plain copy would share its buffer with `whole`, which is still needed below; detaching
    // gives `taken` a buffer of its own to hand over.
    taken.detach();
    taking.setText(std::move(taken));
    copying.setText(whole);
    QCOMPARE(changes.count(), 1);
    // The LF that ends the head reads back as CR LF, so the expected text is put together anew
    // instead of being compared with `whole`.
    QVERIFY(taking.text() == QString(TextArea::kTakenPieceUnits, QChar(u'あ')) +
                                 QStringLiteral("\r\n") + expected + tail);
    // Anchor and position are raw document positions, so a selection left behind by one area and
    // not by the other shows up too.
    const auto caret = [](const TextArea& area) {
        return std::pair(area.textCursor().anchor(), area.textCursor().position());
    };
    QCOMPARE(caret(taking), caret(copying));
    // One step to undo and to redo, as for any other whole replacement.
    taking.undo();
    copying.undo();
    QCOMPARE(taking.text(), QStringLiteral("first draft"));
    QCOMPARE(caret(taking), caret(copying));
    taking.redo();
    copying.redo();
    QVERIFY(taking.text() == copying.text());
    QCOMPARE(caret(taking), caret(copying));
}

// The rows cover an empty and a filled text before, and a short, an empty and a long text after,
// because undo has something different to remove and restore in each.
void TextAreaTest::wholeReplacementUndoesAsQtsOwnEdit_data() {
    QTest::addColumn<QString>("before"); // put in by two edits
    QTest::addColumn<QString>("after");
    // 2N + 2 units, with N for kTakenPieceUnits, are more than two full pieces hold.
    const QString pieces = QString(TextArea::kTakenPieceUnits, QChar(u'あ')) +
                           QStringLiteral("\r\n") +
                           QString(TextArea::kTakenPieceUnits, QChar(u'い'));
    QTest::newRow("into an empty text") << QString() << QStringLiteral("one\r\ntwo");
    QTest::newRow("over a text") << QStringLiteral("first\ndraft") << QStringLiteral("second");
    QTest::newRow("to nothing") << QStringLiteral("first\ndraft") << QString();
    QTest::newRow("in pieces, into an empty text") << QString() << pieces;
    QTest::newRow("in pieces, over a text") << QStringLiteral("ab\nc") << pieces;
}

// The text taken in, against Qt recording the same replacement itself: the same text and caret
// after each undo and redo, and the edits before it still there to undo.
void TextAreaTest::wholeReplacementUndoesAsQtsOwnEdit() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    TextArea area;
    QTextDocument qt;
    QTextCursor qtCaret(&qt);
    // "first\ndraft" has 11 units, so the edits are "first" and "\ndraft"; for an empty text both
    // edits are empty and leave nothing to undo.
    const qsizetype half = before.size() / 2;
    for (const QString& edit : {before.left(half), before.mid(half)}) {
        area.replaceSelection(edit);
        // The edit block closes each half as a step of its own, to match one replaceSelection()
        // call on the area.
        qtCaret.beginEditBlock();
        qtCaret.insertText(edit);
        qtCaret.endEditBlock();
    }
    QString taken = after;
    taken.detach();
    area.setText(std::move(taken));
    {
        QTextCursor all(&qt);
        // Inside one edit block the removal of the old text and the insertion of the new one undo
        // together; inserting over a selection replaces it.
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        all.insertText(after);
        all.endEditBlock();
    }
    // A QCOMPARE that fails here returns from the lambda only: the test counts as failed, but the
    // remaining steps still run.
    const auto same = [&] {
        QCOMPARE(area.document()->toPlainText(), qt.toPlainText());
        QCOMPARE(area.textCursor().position(), qtCaret.position());
        QCOMPARE(area.document()->isUndoAvailable(), qt.isUndoAvailable());
        QCOMPARE(area.document()->isRedoAvailable(), qt.isRedoAvailable());
    };
    // The replacement went through another cursor, so this one is put at the end by hand, where
    // the area is expected to leave its caret. characterCount() includes the final paragraph mark:
    // "second" gives 7, and its last position is 6.
    qtCaret.setPosition(qt.characterCount() - 1);
    same();
    // Three undos reach back over the replacement and both edits. Rows with fewer steps run out
    // earlier, and undoing with nothing left must then leave both sides alike.
    for (int step = 0; step < 3; ++step) {
        area.undo();
        // Given a cursor, QTextDocument::undo() also moves it to the place of the undone edit,
        // which supplies the caret to compare with.
        qt.undo(&qtCaret);
        same();
    }
    for (int step = 0; step < 3; ++step) {
        area.redo();
        qt.redo(&qtCaret);
        same();
    }
}

void TextAreaTest::rightButtonIsReportedWithoutAContextMenu() {
    TextArea area;
    area.resize(200, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QSignalSpy released(&area, &TextArea::mouseReleased);
    // The click goes to the viewport, since that child widget and not the area itself receives the
    // mouse in a scroll area.
    QTest::mouseClick(area.viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    // Under this policy Qt sends right-button presses and releases to the widget as ordinary mouse
    // events and opens no menu for them.
    QCOMPARE(area.contextMenuPolicy(), Qt::PreventContextMenu);
}

// `desktop` is what other programs get: the same characters as text() gives, but with LF for CR
// LF.
void TextAreaTest::everyWayOutCarriesTheSelectionAsRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("desktop");
    QTest::newRow("nominal: no-break space stays")
        << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
    QTest::newRow("line breaks go as LF")
        << QStringLiteral("a\r\n\u00a0\r\n") << QStringLiteral("a\n\u00a0\n");
    QTest::newRow("leading U+FEFF, full-width space, surrogate pair")
        << QStringLiteral("\ufeff\u3000𠮷\u2007") << QStringLiteral("\ufeff\u3000𠮷\u2007");
    QTest::newRow("separators the document keeps by stand-ins")
        << QStringLiteral("\u2029a\u2028\ufdd0\r\n\ufdd1\u2029")
        << QStringLiteral("\u2029a\u2028\ufdd0\n\ufdd1\u2029");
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
    // The caller owns the MIME data it gets from this call, hence the unique_ptr; the clipboard's
    // data further down stays the clipboard's.
    const std::unique_ptr<QMimeData> dragged(area.createMimeDataFromSelection());
    checkCarried(*dragged);

    // Ctrl+C, then Ctrl+X, which also takes the text away.
    QClipboard* clipboard = QApplication::clipboard();
    // Without clearing, a key that copied nothing could pass on what an earlier step had left
    // there.
    clipboard->clear();
    QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
    checkCarried(*clipboard->mimeData());
    clipboard->clear();
    QTest::keyClick(&area, Qt::Key_X, Qt::ControlModifier);
    checkCarried(*clipboard->mimeData());
    QVERIFY(area.isTextEmpty());
}

// Crosses the separators with the ways in. U+2028 and U+2029 count as printable and get five ways,
// U+FDD0 and U+FDD1 get four, which makes 18 rows.
void TextAreaTest::separatorsComeInAsThemselves_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("separator");
    for (const QString& separator : kSeparators) {
        QStringList ways = {QStringLiteral("set"), QStringLiteral("paste"), QStringLiteral("drop"),
                            QStringLiteral("input method")};
        // A keyboard types no noncharacter, here as in Qt's editors.
        if (separator.at(0).isPrint()) {
            ways.append(QStringLiteral("typed"));
        }
        for (const QString& way : ways) {
            QTest::addRow("%s, %s", qPrintable(way), qPrintable(codePointName(separator)))
                << way << separator;
        }
    }
}

// Each separator counts one unit wherever it stands (two side by side, one after a line break),
// and undo and redo of the way in bring the same text back.
void TextAreaTest::separatorsComeInAsThemselves() {
    QFETCH(QString, way);
    QFETCH(QString, separator);
    const QString line = QStringLiteral("あ") + separator + separator + QStringLiteral("い");
    // Offsets are あ 0, the separators 1 and 2, い 3, CR LF 4 and 5, the last separator 6. In the
    // document the break takes one position, so that last separator stands at 5.
    const QString text = line + QStringLiteral("\r\n") + separator;
    TextArea area;
    area.resize(300, 100);
    area.show();
    if (way == QLatin1String("set")) {
        area.setText(text);
    } else if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setText(text);
        area.paste();
    } else if (way == QLatin1String("drop")) {
        drop(*area.viewport(), text);
    } else if (way == QLatin1String("input method")) {
        sendCommit(area, text);
    } else {
        harunami::testing::typeText(&area, line);
        // The break is typed as the Return key, because typeText() would send CR and LF as two
        // characters.
        QTest::keyClick(&area, Qt::Key_Return);
        harunami::testing::typeText(&area, separator);
    }
    QCOMPARE(area.text(), text);
    // Two blocks mean that only the CR LF started a paragraph; a separator taken for a paragraph
    // mark would add more.
    QCOMPARE(area.document()->blockCount(), 2);
    QCOMPARE(area.offsetOfPosition(5), 6);
    QCOMPARE(area.positionOfOffset(6), 5);
    area.setSelection(1, 2);
    QCOMPARE(area.selectedText(), separator + separator);
    area.setSelection(3, 4);
    QCOMPARE(area.selectedText(), QStringLiteral("い\r\n") + separator);

    // The ways in record different numbers of undo steps, so the loop runs until none is left
    // instead of counting them.
    while (area.document()->isUndoAvailable()) {
        area.undo();
    }
    QVERIFY(area.isTextEmpty());
    while (area.document()->isRedoAvailable()) {
        area.redo();
    }
    QCOMPARE(area.text(), text);
}

// A U+2028 or a 〓 typed, pasted or committed right beside a stand-in is itself, not one more
// stand-in.
void TextAreaTest::lookAlikesBesideStandInsStayThemselves() {
    TextArea area;
    area.show();
    area.setText(QStringLiteral("\u2029\ufdd0"));
    area.setSelection(0, 0);
    harunami::testing::typeText(&area, QStringLiteral("\u2028〓"));
    area.setSelection(3, 0);
    sendCommit(area, QStringLiteral("\u2028"));
    // Offset 5 is the end of the text, right after the U+FDD0, where the paste goes in.
    area.setSelection(5, 0);
    QApplication::clipboard()->setText(QStringLiteral("〓\u2028"));
    area.paste();
    QCOMPARE(area.text(), QStringLiteral("\u2028〓\u2029\u2028\ufdd0〓\u2028"));
}

void TextAreaTest::caretStepsOverASeparator_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("breaksTheLine");
    QTest::newRow("nominal: U+2028") << kSeparators[0] << true;
    QTest::newRow("U+2029") << kSeparators[1] << true;
    QTest::newRow("U+FDD0") << kSeparators[2] << false;
    QTest::newRow("U+FDD1") << kSeparators[3] << false;
}

// Both separators break the line on screen, as they do in Qt's editor; the noncharacters stand
// as a mark in the line. Either way the caret takes one step over one, and Backspace takes it.
void TextAreaTest::caretStepsOverASeparator() {
    QFETCH(QString, separator);
    QFETCH(bool, breaksTheLine);
    TextArea area;
    area.resize(300, 100);
    area.show();
    area.setText(QStringLiteral("a") + separator + QStringLiteral("b"));
    // Offset 2 is the "b". Where the separator breaks the line, a screen line starts there;
    // otherwise "b" is still on the line that starts at 0.
    QCOMPARE(area.lineAt(2).start, breaksTheLine ? 2 : 0);
    QTest::keyClick(&area, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&area, Qt::Key_Right);
    // The first Right passed the "a", so one step with Shift must select exactly offsets 1 to 2.
    QTest::keyClick(&area, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(area.selectedText(), separator);
    // Right without Shift drops the selection and leaves the caret at its end, offset 2, from
    // which Backspace removes the separator.
    QTest::keyClick(&area, Qt::Key_Right);
    QCOMPARE(area.selectionStart(), 2);
    QTest::keyClick(&area, Qt::Key_Backspace);
    QCOMPARE(area.text(), QStringLiteral("ab"));
}

// What a screen reader reads, and hears of a change, is the separator, not its stand-in.
void TextAreaTest::aScreenReaderReadsSeparatorsAsThemselves() {
    TextArea area;
    area.show();
    const QString text = QStringLiteral("あ\u2029い") + QChar(0xFDD0) + QStringLiteral("う") +
                         QChar(0xFDD1) + QStringLiteral("\u2028");
    area.setText(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&area);
    QVERIFY(accessible != nullptr && accessible->textInterface() != nullptr);
    // The interface counts characters as the text does here, since there is no CR LF in it: seven
    // units asked for, seven expected.
    QCOMPARE(accessible->textInterface()->text(0, int(text.size())), text);
    int start = -1;
    int end = -1;
    // Offset 3 is the U+FDD0, after あ, U+2029 and い. Reading a single character takes another call
    // than reading a range, so it is checked separately.
    QCOMPARE(accessible->textInterface()->textAtOffset(3, QAccessible::CharBoundary, &start, &end),
             QString(QChar(0xFDD0)));
}

// A row either presses keys or sends the input method query, never both, so that a failure points
// to one cause.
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
    // setText() itself leaves an undo step; with the stacks cleared, any step found at the end
    // comes from the keys or the query.
    area.document()->clearUndoRedoStacks();
    // A new cursor stands at position 0. The first line has six characters, so five Right arrows
    // have room to move.
    area.setTextCursor(QTextCursor(area.document()));
    // Both signals are watched, the document's and the area's own, because the document could
    // report a change that the area keeps to itself.
    QSignalSpy contents(area.document(), &QTextDocument::contentsChanged);
    QSignalSpy changes(&area, &TextArea::changed);
    for (const QKeyCombination key : keys) {
        QTest::keyClick(&area, key.key(), key.keyboardModifiers());
    }
    if (queried) {
        QInputMethodQueryEvent asked(Qt::ImQueryAll);
        QCoreApplication::sendEvent(&area, &asked);
    }
    // Painting is forced at once, so that a change made while drawing is counted before the
    // checks.
    area.viewport()->repaint();
    QCOMPARE(contents.count(), 0);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!area.document()->isUndoAvailable());
}

void TextAreaTest::emptyClipboardTextIsNotPasted() {
    // Qt's editor refuses to paste an empty text: the selection stays, nothing to undo.
    const QString text = QStringLiteral("日本語の文章");
    QApplication::clipboard()->setText(QString());
    // Runs the same keys on three editors; `read` is passed in because TextArea gives its text by
    // text() and the others by toPlainText().
    const auto pasteOver = [&](auto& widget, auto read) {
        widget.show();
        // Setting plain text leaves an empty undo history, so an undo step seen afterwards can
        // only come from the paste.
        widget.setPlainText(text);
        QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(read(widget), text);
        // A paste that replaced the selection with nothing, or merely dropped it, would fail here.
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
    // Returns what is left after one undo, which tells the cases apart: the old text alone means
    // that paste and typing were one step, the old text with the pasted lines means that they were
    // two.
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
    // The document is read directly here, so the pasted break is expected as LF and not as the CR
    // LF of text().
    QCOMPARE(pasteAndType(area), text + QStringLiteral("を\n貼る"));
}

// Creates the QApplication that widgets and the clipboard need, then runs the slots. As the
// Q_OBJECT class is defined in a source file, its moc output has to be included after it.
QTEST_MAIN(TextAreaTest)
#include "text_area_test.moc"
