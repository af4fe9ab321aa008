/*
 * Drives the main window through Qt Test to check when the Edit menu's items are enabled, what its
 * commands do to text, clipboard and count, and when the selection stays highlighted. The fixture
 * supplies form_ and services_, and each test calls start() before it touches the form. A test
 * then sets text, selection and clipboard content, acts by menu, key or mouse, and reads back item
 * states, the count label or rendered pixels. Positions and lengths are UTF-16 units, so a CR LF
 * and a surrogate pair take two each, while the label counts the CR LF as 0 and the pair as 2.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "tests/support/controls.h"
#include "tests/support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace harunami;

namespace {

// The items whose enabled state depends on the selection or the clipboard. The other Edit items
// tested here stay enabled whatever those hold.
const QStringList kManagedItems = {QStringLiteral("mn_edit_cut"), QStringLiteral("mn_edit_copy"),
                                   QStringLiteral("mn_edit_paste"), QStringLiteral("mn_edit_del")};

// Pixels of the text area drawn in the selection colour.
int highlightedPixels(TextArea& area) {
    // grab() renders the widget itself rather than copying the screen, so a menu lying over the
    // text area does not hide pixels. RGB32 makes each pixel opaque, which lets it be compared
    // exactly with QColor::rgb().
    const QImage image = area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette standard;
    const QRgb active = standard.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = standard.color(QPalette::Inactive, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Both highlight colours count, because a selection may be painted in the inactive one
            // once the window or the focus changes. Blended pixels at glyph edges match neither
            // and are left out.
            count += pixel == active || pixel == inactive ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// The Edit menu's preparation, the menu at the mouse, and the commands that act on the selection.
class EditMenuTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so
    // setUp() and tearDown() bracket every row. The window is still started by the test itself.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void menuOffersWhatSelectionAndClipboardAllow_data();
    void menuOffersWhatSelectionAndClipboardAllow();
    void reopeningTheMenuPreparesItAgain();
    void rightButtonOpensTheEditMenuAtTheMouse();
    void otherButtonsAndTheMenuKeyOpenNothing();
    void ctrlDCountsTheSelectionThenReenables();

    void selectionCommands_data();
    void selectionCommands();
    void selectAllTakesTheLineBreaksToo();
    void highlightStaysUnlessTheFocusIsElsewhere_data();
    void highlightStaysUnlessTheFocusIsElsewhere();
};

// The four rows are the full cross of selection or none with clipboard text or none. Cut, Copy and
// Delete must follow the first column, and Paste only the second.
void EditMenuTest::menuOffersWhatSelectionAndClipboardAllow_data() {
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("nominal: selection, clipboard text") << true << QStringLiteral("x");
    QTest::newRow("selection, empty clipboard") << true << QString();
    QTest::newRow("no selection, clipboard text") << false << QStringLiteral("x");
    QTest::newRow("edge: no selection, empty clipboard") << false << QString();
}

void EditMenuTest::menuOffersWhatSelectionAndClipboardAllow() {
    QFETCH(bool, selection);
    QFETCH(QString, clipboard);
    QVERIFY(start());
    services_->clipboard.content = clipboard;
    form_->RichTextBox1().setText(QStringLiteral("ab\r\ncd"));
    // Length 4 from position 1 selects "b", CR, LF and "c". Length 0 leaves a bare caret, which
    // must count as no selection.
    form_->RichTextBox1().setSelection(1, selection ? 4 : 0);
    // Each item starts in the state opposite to the one expected, so only the preparation
    // can bring it right.
    for (const char* name : {"mn_edit_cut", "mn_edit_copy", "mn_edit_del"}) {
        testing::menuItem(*form_, QString::fromLatin1(name)).setEnabled(!selection);
    }
    // Paste is inverted against the clipboard rather than the selection: with an empty clipboard
    // it starts enabled and must end disabled.
    testing::menuItem(*form_, QStringLiteral("mn_edit_paste")).setEnabled(clipboard.isEmpty());

    QVERIFY(openEditMenuFromTheMenuBar());
    QCOMPARE(testing::menuItem(*form_, QStringLiteral("mn_edit_cut")).isEnabled(), selection);
    QCOMPARE(testing::menuItem(*form_, QStringLiteral("mn_edit_copy")).isEnabled(), selection);
    QCOMPARE(testing::menuItem(*form_, QStringLiteral("mn_edit_del")).isEnabled(), selection);
    QCOMPARE(testing::menuItem(*form_, QStringLiteral("mn_edit_paste")).isEnabled(),
             !clipboard.isEmpty());
    // These items need neither a selection nor clipboard text, so they must be enabled in all four
    // rows.
    for (const char* name : {"mn_edit_sentaku", "mn_edit_all", "mn_edit_clear"}) {
        QVERIFY2(testing::menuItem(*form_, QString::fromLatin1(name)).isEnabled(), name);
    }
}

// Opens the menu twice with a different selection each time, to show that the item states are
// worked out at each opening and not kept from the first. The clipboard stays empty throughout, so
// Paste is disabled both times.
void EditMenuTest::reopeningTheMenuPreparesItAgain() {
    QVERIFY(start());
    form_->RichTextBox1().setText(QStringLiteral("あいう"));
    QVERIFY(openEditMenuFromTheMenuBar());
    for (const QString& name : kManagedItems) {
        QVERIFY2(!testing::menuItem(*form_, name).isEnabled(), qPrintable(name));
    }
    testing::menu(*form_, QStringLiteral("mn_edit")).hide();

    // The selection changes while the menu is closed, so only the second opening can enable Cut,
    // Copy and Delete.
    form_->RichTextBox1().setSelection(1, 1);
    QVERIFY(openEditMenuFromTheMenuBar());
    QVERIFY(testing::menuItem(*form_, QStringLiteral("mn_edit_cut")).isEnabled());
    QVERIFY(testing::menuItem(*form_, QStringLiteral("mn_edit_copy")).isEnabled());
    QVERIFY(testing::menuItem(*form_, QStringLiteral("mn_edit_del")).isEnabled());
    QVERIFY(!testing::menuItem(*form_, QStringLiteral("mn_edit_paste")).isEnabled());
}

void EditMenuTest::rightButtonOpensTheEditMenuAtTheMouse() {
    QVERIFY(start());
    services_->clipboard.content = QStringLiteral("x");
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab\r\ncd"));
    area.setSelection(0, 2);
    // With a selection and clipboard text present, all four items should end enabled. Disabling
    // them first proves that opening by mouse runs the same preparation as the menu bar does.
    for (const QString& name : kManagedItems) {
        testing::menuItem(*form_, name).setEnabled(false);
    }

    const QPoint where(30, 20);
    // The windowing system follows a right press with a context-menu request; the test
    // events do not, so it comes by hand.
    QContextMenuEvent request(QContextMenuEvent::Mouse, where, area.viewport()->mapToGlobal(where));
    QApplication::sendEvent(area.viewport(), &request);
    QTest::mouseClick(area.viewport(), Qt::RightButton, {}, where);
    QMenu& menu = testing::menu(*form_, QStringLiteral("mn_edit"));
    // The menu may appear only after events have been processed, so the check polls instead of
    // looking once.
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    QCOMPARE(menu.pos(), area.viewport()->mapToGlobal(where));
    for (const QString& name : kManagedItems) {
        QVERIFY2(testing::menuItem(*form_, name).isEnabled(), qPrintable(name));
    }
    // The right button leaves the selection as it was, so Cut acts on it.
    QCOMPARE(area.selectedText(), QStringLiteral("ab"));
    // A popup menu is a top-level widget, so this loop would also find a standard context menu
    // raised by the text area next to the Edit menu.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(window) != nullptr && window != &menu) {
            QVERIFY2(!window->isVisible(), "the text area's own menu appeared");
        }
    }
}

void EditMenuTest::otherButtonsAndTheMenuKeyOpenNothing() {
    QVERIFY(start());
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab"));
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(area.viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
    // Differs from the request in the right-button test by its reason, Keyboard instead of Mouse,
    // so it checks that the reason is told apart.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              area.viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(area.viewport(), &menuKey);
    // Lets pending events run first. Otherwise a menu about to open would be missed and the check
    // for no popup would pass too early.
    QApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void EditMenuTest::ctrlDCountsTheSelectionThenReenables() {
    QVERIFY(start());
    // With auto-count off, setText() leaves the label at 0, so the 3 seen later can come only from
    // the command.
    setAutoCount(false);
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab\r\n𠮷 c"));
    QCOMPARE(label(), QStringLiteral("0"));
    // Five units from position 1: "b", CR, LF and the two halves of the surrogate pair. The space
    // and "c" lie outside.
    area.setSelection(1, 5);
    area.setFocus();
    // The shortcut runs the menu's preparation (which would disable Paste: the clipboard is
    // empty), then the count of the selection, then edittrue.
    QTest::keyClick(&area, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(label(), QStringLiteral("3")); // "b", CR LF, the surrogate pair: 1 + 0 + 2
    QCOMPARE(form_->countText(), QStringLiteral("3"));
    for (const QString& name : kManagedItems) {
        QVERIFY2(testing::menuItem(*form_, name).isEnabled(), qPrintable(name));
    }

    // From the menu, too.
    area.setSelection(0, 1);
    QVERIFY(choose(QStringLiteral("mn_edit_sentaku")));
    QCOMPARE(label(), QStringLiteral("1"));
}

// Start and length are UTF-16 units, so a surrogate pair is selected with length 2. The labelAfter
// column is the count of the whole text after the command, except in the auto-count off rows,
// where it is the 7 left by the text set beforehand.
void EditMenuTest::selectionCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("autoCount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QString>("labelAfter");

    const QString crLfText = QStringLiteral("ab\r\ncd");
    const QString pairText = QStringLiteral("a𠮷b");
    QTest::newRow("nominal: cut across a CR LF")
        << "mn_edit_cut" << true << crLfText << 1 << 4 << "old"
        << "ad"
        << "b\r\nc"
        << "2";
    QTest::newRow("cut a surrogate pair") << "mn_edit_cut" << true << pairText << 1 << 2 << "old"
                                          << "ab"
                                          << "𠮷"
                                          << "2";
    QTest::newRow("copy across a CR LF")
        << "mn_edit_copy" << true << crLfText << 1 << 4 << "old" << crLfText << "b\r\nc"
        << "4";
    QTest::newRow("copy a surrogate pair")
        << "mn_edit_copy" << true << pairText << 1 << 2 << "old" << pairText << "𠮷"
        << "4";
    // The text becomes "a", "X", CR LF, "Y", a surrogate pair and "d", which counts 1 + 1 + 0 + 1
    // + 2 + 1 = 6.
    QTest::newRow("paste over a CR LF")
        << "mn_edit_paste" << true << crLfText << 1 << 4 << "X\r\nY𩸽"
        << "aX\r\nY𩸽d"
        << "X\r\nY𩸽"
        << "6";
    QTest::newRow("paste over a surrogate pair")
        << "mn_edit_paste" << true << pairText << 1 << 2 << "\r\n"
        << "a\r\nb"
        << "\r\n"
        << "2";
    // Length 0 makes this an insertion: nothing is removed, and the count goes from 4 to 6 because
    // the pair counts 2.
    QTest::newRow("paste at the caret") << "mn_edit_paste" << true << crLfText << 2 << 0 << "𠮷"
                                        << "ab𠮷\r\ncd"
                                        << "𠮷"
                                        << "6";
    QTest::newRow("delete across a CR LF") << "mn_edit_del" << true << crLfText << 1 << 4 << "old"
                                           << "ad"
                                           << "old"
                                           << "2";
    QTest::newRow("delete a surrogate pair") << "mn_edit_del" << true << pairText << 1 << 2 << "old"
                                             << "ab"
                                             << "old"
                                             << "2";
    QTest::newRow("auto-count off: cut") << "mn_edit_cut" << false << crLfText << 1 << 4 << "old"
                                         << "ad"
                                         << "b\r\nc"
                                         << "7";
    QTest::newRow("auto-count off: paste")
        << "mn_edit_paste" << false << pairText << 1 << 2 << "xyz"
        << "axyzb"
        << "xyz"
        << "7";
    QTest::newRow("auto-count off: delete") << "mn_edit_del" << false << pairText << 1 << 2 << "old"
                                            << "ab"
                                            << "old"
                                            << "7";
}

// Runs one row: prepares label, text, selection and clipboard, chooses the item from the menu,
// then checks the results together with how often the text changed and how often the pointer went
// busy.
void EditMenuTest::selectionCommands() {
    QFETCH(QString, item);
    QFETCH(bool, autoCount);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    QFETCH(QString, labelAfter);
    // The fetched column named start hides the fixture's method of the same name, so the call
    // needs this->.
    QVERIFY(this->start());
    TextArea& area = form_->RichTextBox1();
    setAutoCount(true);
    area.setText(QStringLiteral("1234567")); // a count the commands must not leave standing
    // The order matters. The seven digits are counted while auto-count is on; after the switch,
    // setting the row's text either recounts or leaves the 7 standing, which is what the
    // auto-count off rows expect.
    setAutoCount(autoCount);
    area.setText(text);
    area.setSelection(start, length);
    services_->clipboard.content = clipboardBefore;

    const int busyBefore = services_->pointer.busyCount;
    // Attached after both setText() calls, and busyBefore is read after them too, so the
    // preparation is not counted as part of the command.
    QSignalSpy changes(&area, &TextArea::changed);
    QVERIFY(choose(item));
    QCOMPARE(area.text(), textAfter);
    QCOMPARE(services_->clipboard.content, clipboardAfter);
    QCOMPARE(label(), labelAfter);
    // Only the copy rows leave the text as it was. A cut, paste or delete must report exactly one
    // change, even when it both removes and inserts text.
    const int expectedChanges = textAfter == text ? 0 : 1;
    QCOMPARE(changes.count(), expectedChanges);
    // The pointer goes busy once for an automatic recount, so the difference is 1 for a text
    // change with auto-count on and 0 for a copy or with auto-count off.
    QCOMPARE(services_->pointer.busyCount - busyBefore, autoCount ? expectedChanges : 0);
    // Copy keeps the selection; a replacement leaves the caret behind what it put in.
    QCOMPARE(area.selectionLength(), expectedChanges == 0 ? length : 0);
    QVERIFY(services_->messages.shown.isEmpty());
}

// Starts from a partial selection, so the command has to widen it in both directions.
void EditMenuTest::selectAllTakesTheLineBreaksToo() {
    QVERIFY(start());
    setAutoCount(false);
    TextArea& area = form_->RichTextBox1();
    const QString text = QStringLiteral("ab\r\n𠮷\r\n");
    area.setText(text);
    area.setSelection(1, 1);
    QSignalSpy changes(&area, &TextArea::changed);
    QVERIFY(choose(QStringLiteral("mn_edit_all")));
    QCOMPARE(area.selectionStart(), 0);
    // 2 letters, CR LF, a surrogate pair and the final CR LF: 2 + 2 + 2 + 2 = 8 units. A selection
    // that stopped before the last line break would give 6.
    QCOMPARE(area.selectionLength(), 8);
    QCOMPARE(area.selectedText(), text);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(label(), QStringLiteral("0"));
}

// The generated main() runs the private slots in the order the class declares them, so the two
// defined below it run as well. The moc file is included because the Q_OBJECT class lives in this
// source file.
QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"

void EditMenuTest::highlightStaysUnlessTheFocusIsElsewhere_data() {
    // The test picks its steps by matching these words, partly by prefix and suffix, so a new
    // value needs a matching branch. "Alt, window" meets both the Alt and the window step.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("shown");
    QTest::newRow("nominal: the Edit menu of the menu bar") << "menu bar" << true;
    QTest::newRow("the Edit menu at the mouse") << "context menu" << true;
    QTest::newRow("the menu bar highlighted by Alt") << "Alt" << true;
    QTest::newRow("a button") << "button" << false;
    QTest::newRow("another window") << "window" << false;
    QTest::newRow("the menu bar highlighted by Alt, then another window") << "Alt, window" << false;
}

void EditMenuTest::highlightStaysUnlessTheFocusIsElsewhere() {
    QFETCH(QString, where);
    QFETCH(bool, shown);
    QVERIFY(start());
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("春の海　ひねもす\r\nのたりのたりかな"));
    // Takes the last six characters of the first line and its CR LF, and ends exactly where the
    // second line begins.
    area.setSelection(2, 8);
    area.setFocus();
    QTRY_VERIFY(area.hasFocus());
    // The count with the focus in the text area is the yardstick: later counts must equal it
    // exactly or be 0.
    const int focused = highlightedPixels(area);
    QVERIFY(focused > 0);

    QWidget other;
    if (where == QLatin1String("menu bar")) {
        QVERIFY(openEditMenuFromTheMenuBar());
    } else if (where == QLatin1String("context menu")) {
        const QPoint at(30, 10);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, area.viewport()->mapToGlobal(at));
        QApplication::sendEvent(area.viewport(), &request);
        QTest::mouseClick(area.viewport(), Qt::RightButton, {}, at);
        QTRY_VERIFY(testing::menu(*form_, QStringLiteral("mn_edit")).isVisible());
    } else if (where.startsWith(QLatin1String("Alt"))) {
        // Pressing and releasing Alt alone moves the keyboard focus to the menu bar without
        // opening a menu, unlike the "menu bar" row.
        QTest::keyClick(&area, Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(form_->menuBar()->hasFocus());
    } else if (where == QLatin1String("button")) {
        testing::button(*form_, QStringLiteral("Command2")).setFocus(Qt::TabFocusReason);
    }
    // Kept apart from the chain above so that the last row can highlight the menu bar first and
    // then lose the window's activation.
    if (where.endsWith(QLatin1String("window"))) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(highlightedPixels(area), shown ? focused : 0);

    // Back in the text area, the highlight is there again.
    testing::menu(*form_, QStringLiteral("mn_edit")).hide();
    other.hide();
    form_->activateWindow();
    // Activation is asynchronous, and hasFocus() is true only in the active window, so the focus
    // check has to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(form_));
    area.setFocus();
    QTRY_VERIFY(area.hasFocus());
    QCOMPARE(highlightedPixels(area), focused);
}
