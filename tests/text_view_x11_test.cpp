/*
 * Runs each step on the view and on Qt's editor in turn and compares what the step left in the X
 * primary selection, then the state of the two widgets. Both share that one selection, so they
 * cannot be run together: a marker text is put there before each run, and reading it back means
 * the widget set nothing. Where the platform has no primary selection the whole test is skipped.
 */
#include "tests/support/beside_qt.h"

#include <QClipboard>
#include <QTest>

using harunami::testing::BesideQt;
using harunami::testing::besideQtFont;

namespace {

// What the X primary selection holds, `kUntouched` when nothing set it since it was cleared.
const QString kUntouched = QStringLiteral("(untouched)");

QString primarySelectionAfter(BesideQt& sides, QAbstractScrollArea* widget, const QString& step) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without the marker, a widget that sets nothing would seem to have set what the other one
    // left. It is also what a middle click finds to paste, the same text for both widgets.
    clipboard->setText(kUntouched, QClipboard::Selection);
    sides.runOn(widget, step);
    QApplication::processEvents();
    return clipboard->text(QClipboard::Selection);
}

} // namespace

// The view beside Qt's editor where only an X server shows the difference: the primary
// selection, and the key bindings of X11 desktops (Ctrl+K).
class TextViewX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void asInQtOnX11_data();
    void asInQtOnX11();
};

void TextViewX11Test::initTestCase() {
    // A skip in initTestCase, which Qt Test runs first, skips the other test functions as well.
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        QSKIP("needs an X server's primary selection");
    }
}

void TextViewX11Test::asInQtOnX11_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    const QString text = QStringLiteral("日本語の文章です。\nalpha beta gamma\n三行目");
    QTest::newRow("selecting keys set the primary selection")
        << text << QStringList{"place 2",        "key Shift+Right",     "key Shift+End",
                               "key Shift+Down", "key Right",           "key Left",
                               "key Ctrl+A",     "key Ctrl+Shift+Left", "key Shift+PgUp"};
    QTest::newRow("paging alone leaves the primary selection")
        << text << QStringList{"place 2", "key Shift+Right", "key PgDown", "key PgUp"};
    // Position 10 is the start of "alpha", after nine characters and a break, so "al" gets
    // selected. The first middle click hits the second line, the other lies below the text.
    QTest::newRow("middle click pastes the primary selection")
        << text
        << QStringList{"place 10", "key Shift+Right", "key Shift+Right", "middle 150,28",
                       "middle 30,200"};
    QTest::newRow("a double click sets the primary selection")
        << text << QStringList{"dclick 50,28", "key Shift+Right"};
    // Ctrl+K is tried inside a line, at its end and with a selection made by Shift+Home, and
    // Ctrl+Z follows to compare the undoing.
    QTest::newRow("Ctrl+K deletes to the end of the line")
        << text << QStringList{"place 3",        "key Ctrl+K", "key End",    "key Ctrl+K",
                               "key Down",       "key Left",   "key Ctrl+K", "key Ctrl+Z",
                               "key Shift+Home", "key Ctrl+K", "key Ctrl+Z"};
}

void TextViewX11Test::asInQtOnX11() {
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    BesideQt sides(besideQtFont(), QSize(400, 300), text);
    for (const QString& step : steps) {
        const QString byView = primarySelectionAfter(sides, &sides.view(), step);
        const QString byQt = primarySelectionAfter(sides, &sides.qt(), step);
        // Both widgets have taken the step by now, so they can be compared with each other again.
        sides.settle();
        QVERIFY2(byView == byQt, qPrintable(step + QLatin1String(": view ") + byView +
                                            QLatin1String(", Qt ") + byQt));
        const QString difference = harunami::testing::differenceFromQt(sides);
        QVERIFY2(difference.isEmpty(), qPrintable(step + QLatin1String(": ") + difference));
    }
}

QTEST_MAIN(TextViewX11Test)
#include "text_view_x11_test.moc"
