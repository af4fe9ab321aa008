/*
 * Plays the same keys, wheel turns and clicks on the text view and on Qt's editor and expects the
 * two to stay alike. Each slot ending in _data builds a table, and Qt Test calls the slot it is
 * named after once per row, which fetches the columns by name. The steps are strings that the
 * shared support code carries out. The separator test uses the view alone: it sends one event
 * carrying several characters, then checks paragraphs, text read back and caret.
 */
#include "tests/support/beside_qt.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTextDocument>

using harunami::testing::BesideQt;
using harunami::testing::besideQtFont;
using harunami::testing::shortLines;

// Moving and selecting keys in the text view, step by step beside Qt's editor.
class TextViewKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keysAsInQt_data();
    void keysAsInQt();
    void separatorsHeldOnlyWhenKept_data();
    void separatorsHeldOnlyWhenKept();
};

void TextViewKeysTest::keysAsInQt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("steps");
    const QSize size(400, 300);
    // Forty lines of 16 px are a little over two pages of a 300 px high view, so the third PgDown
    // has less than a page left to go.
    QTest::newRow("pages down and up: the caret keeps its height")
        << shortLines(40) << size
        << QStringList{"key PgDown", "key PgDown", "key PgDown", "key PgUp", "key PgUp"};
    QTest::newRow("pages from a line down")
        << shortLines(40) << QSize(300, 250)
        << QStringList{"place 30", "key Right",  "key PgDown", "key PgDown",
                       "key Down", "key PgDown", "key PgDown", "key PgUp",
                       "key PgUp", "key PgUp",   "key PgUp",   "key PgUp"};
    QTest::newRow("pages through a long paragraph")
        << QStringLiteral("彼女は窓の外を見ていた。「電波が切れた」と言って、書類を閉じた。")
               .repeated(60)
        << QSize(300, 250)
        << QStringList{"place 500", "key PgDown",       "key PgDown",     "key PgDown",
                       "key PgUp",  "key Shift+PgDown", "key Shift+PgUp", "key PgUp",
                       "key PgUp",  "key PgUp"};
    // Up is pressed on the first line and Down on the last, where Ctrl+End put the caret; the
    // wheel step before each can take the caret out of view.
    QTest::newRow("up and down where the caret cannot move: it comes into view")
        << shortLines(40) << size
        << QStringList{"wheel 1 ", "key Up", "key Ctrl+End", "wheel -2 ", "key Down"};
    QTest::newRow("page down from the line above the partly shown one")
        << shortLines(40) << QSize(300, 250)
        << QStringList{"key PgUp", "key Down", "dclick 49,228", "key Left", "key Shift+PgDown"};
    QTest::newRow("page up on the first line keeps a selection")
        << shortLines(40) << size << QStringList{"place 2", "key Shift+Right", "key PgUp"};
    QTest::newRow("page down on the last page")
        << shortLines(20) << size << QStringList{"key PgDown", "key PgDown", "key Shift+PgUp"};
    QTest::newRow("shift page down selects as far as Qt")
        << shortLines(40) << size
        << QStringList{"place 3", "key Shift+PgDown", "key Shift+PgDown", "key Shift+PgUp"};
    // The caret kept within a page of the view: of a caret farther away Qt's editor gives a
    // rough rectangle.
    const QStringList wheels{"place 200", "wheel 1 ", "wheel 1 Shift", "wheel 1 Ctrl",
                             "wheel -1 Shift"};
    QTest::newRow("wheel, shift and ctrl wheel") << shortLines(60) << QSize(400, 400) << wheels;
    QTest::newRow("shift and ctrl wheel, a long last paragraph")
        << shortLines(20) + QLatin1Char('\n') + QString(3000, QChar(0x6587)) << QSize(400, 400)
        << wheels;
    QTest::newRow("shift and ctrl wheel, a last paragraph too long to wrap whole")
        << shortLines(20) + QLatin1Char('\n') + QString(200000, QChar(0x6587)) << QSize(400, 397)
        << wheels;
    // A paragraph runs the way of its first strongly directional letter: the first one here right
    // to left, the second left to right. Down and Shift+Up cross between them, so the arrows are
    // tried in both.
    QTest::newRow("right-to-left text: arrows go the way it runs")
        << QStringLiteral("שלום abc\nabc שלום") << size
        << QStringList{"key Home",        "key Right",       "key Right",      "key Left",
                       "key Left",        "key Left",        "key End",        "key Left",
                       "key Right",       "key Shift+Left",  "key Shift+Left", "key Right",
                       "key Shift+Right", "key Shift+Right", "key Left",       "key Down",
                       "key Right",       "key Shift+Left",  "key Left",       "key Shift+Up"};
    QTest::newRow("right-to-left text: clicks")
        << QStringLiteral("שלום abc\nabc שלום def") << size
        << QStringList{"click 360,12", "click 395,12", "click 30,12", "click 60,28", "click 5,28"};
}

void TextViewKeysTest::keysAsInQt() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QStringList, steps);
    BesideQt sides(besideQtFont(), size, text);
    RUN_BESIDE_QT(sides, steps);
}

// A text holding separators that QTextDocument splits at, typed by a key that types more than
// one character or committed by an input method: a view that keeps every character holds each
// as one unit of one paragraph and reads it back; one that does not splits as Qt's editor does.
void TextViewKeysTest::separatorsHeldOnlyWhenKept_data() {
    QTest::addColumn<bool>("keeps");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blocks");
    // Six characters, three of them separators. The rows that split use U+2029 alone, because a
    // paragraph break stands in the raw text as that character and the text read back must equal
    // the text sent.
    const QString separators = QStringLiteral("x\u2029y\ufdd0z\ufdd1");
    QTest::newRow("typed, kept") << true << false << separators << 1;
    QTest::newRow("committed, kept") << true << true << separators << 1;
    QTest::newRow("typed, as Qt") << false << false << QStringLiteral("x\u2029y") << 2;
    QTest::newRow("committed, as Qt") << false << true << QStringLiteral("x\u2029y") << 2;
}

void TextViewKeysTest::separatorsHeldOnlyWhenKept() {
    QFETCH(bool, keeps);
    QFETCH(bool, committed);
    QFETCH(QString, text);
    QFETCH(int, blocks);
    harunami::TextView view;
    view.setKeepsEveryCharacter(keeps);
    view.setPlainText(QStringLiteral("ab"));
    // The caret goes between "a" and "b", so text lost or moved on either side of the insertion
    // shows in the comparison.
    view.setTextCursor(harunami::placed(view.textCursor(), 1));
    if (committed) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(&view, &commit);
    } else {
        // Key_unknown without modifiers matches no shortcut, which leaves the event's text as the
        // only thing to act on.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view, &press);
    }
    QCOMPARE(view.document()->blockCount(), blocks);
    const QString units = view.document()->toRawText();
    // The raw text may hold other units in place of the separators, so it is compared only after
    // readBack. The caret then shows that each character took one position: 1 + 6 = 7 when kept, 1
    // + 3 = 4 when split.
    QCOMPARE(view.readBack(0, units), QStringLiteral("a") + text + QStringLiteral("b"));
    QCOMPARE(view.textCursor().position(), 1 + int(text.size()));
}

QTEST_MAIN(TextViewKeysTest)
#include "text_view_keys_test.moc"
