/*
 * Drives the Edit menu, the clear-all button and the take-clipboard button of a real Form1 with
 * clicks and keys, then checks the text, clipboard, count label, title and item states. Each row
 * gets fresh fake services from init; the test calls start to build the window on them, and
 * cleanup takes both down. Two tests swap one fake for the real message box or the desktop
 * clipboard. Positions and lengths are in UTF-16 units, so a CR LF and a surrogate pair take two
 * each. Many rows plant a count first, to tell a fresh label from an untouched one.
 */
#include "main_window/form1.h"
#include "platform/check_box.h"
#include "platform/qt_clipboard.h"
#include "platform/text_area.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace harunami;

namespace {

// Compared character for character with what the box receives. Both prompts end in the half-width
// ｡, while the title kTakeTitle ends in the full-width 。, so evening them out would fail the
// tests.
const QString kClearPrompt = QStringLiteral("テキストエリア内のデータはすべて失われてしまいます｡");
const QString kClearTitle = QStringLiteral("テキストエリアをクリア");
const QString kTakePrompt =
    QStringLiteral("テキストボックス内のデータとクリップボードの内容は違います。\r\n"
                   "そのため現在の文章は失われてしまいます｡");
const QString kTakeTitle = QStringLiteral("クリップボードの内容をテキストエリアに貼り付けます。");
const QString kFileTitle = QStringLiteral("/home/writer/draft.txt - 文字数カウンターはるなみ");
const QString kFilePath = QStringLiteral("/home/writer/draft.txt");

// The items whose enabled state follows the selection and the clipboard. The other Edit items stay
// enabled whatever those two hold.
const QStringList kManagedItems = {QStringLiteral("mn_edit_cut"), QStringLiteral("mn_edit_copy"),
                                   QStringLiteral("mn_edit_paste"), QStringLiteral("mn_edit_del")};

} // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuOffersWhatSelectionAndClipboardAllow_data();
    void menuOffersWhatSelectionAndClipboardAllow();
    void reopeningTheMenuPreparesItAgain();
    void rightButtonOpensTheEditMenuAtTheMouse();
    void otherButtonsAndTheMenuKeyOpenNothing();
    void ctrlDCountsTheSelectionThenReenables();

    void selectionCommands_data();
    void selectionCommands();
    void selectAllTakesTheLineBreaksToo();

    void clearAll_data();
    void clearAll();
    void closingTheRealBoxCancelsClearAll();

    void takeClipboard_data();
    void takeClipboard();

    void desktopClipboardHoldsLfBreaks();
    void clipboardTextComesBackWithCrLf_data();
    void clipboardTextComesBackWithCrLf();

    void undoBringsBackTheReplacedText_data();
    void undoBringsBackTheReplacedText();

private:
    void start();
    void start(const Services& services);
    void openEditMenuFromTheMenuBar();
    void choose(const QString& itemName);
    void setAutoCount(bool on);
    QString label() const { return form_->countLabel().text(); }

    testing::TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
};

// Qt Test calls this before every data row, so no text, clipboard content or recorded message
// carries over. The form is left to start, because some tests build it on other services.
void EditCommandsTest::init() {
    services_ = new testing::TestServices;
}

// Runs after failed rows too, so form_ may still be null and the Edit menu may still be open; an
// open popup would take the next row's mouse and keys. The form goes before services_, since it
// was built on what that object provides.
void EditCommandsTest::cleanup() {
    if (form_ != nullptr) {
        form_->menu(QStringLiteral("mn_edit")).hide();
    }
    delete form_;
    form_ = nullptr;
    delete services_;
    services_ = nullptr;
}

// A shown, active window as the writer sees it; the detail window stays out of the way.
void EditCommandsTest::start() {
    start(services_->services());
}

// form_ is set before the check that can fail, so cleanup still finds the window to delete. The
// wait matters because the key presses and popups that follow need an active window.
void EditCommandsTest::start(const Services& services) {
    form_ = new Form1(services);
    form_->chkSho().setValue(0);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

// Clicks the middle of the menu's title in the bar instead of calling popup, so the menu opens by
// the route a user takes and its items are prepared on the way.
void EditCommandsTest::openEditMenuFromTheMenuBar() {
    QMenu& menu = form_->menu(QStringLiteral("mn_edit"));
    QMenuBar* bar = form_->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu.menuAction()).center());
    QTRY_VERIFY(menu.isVisible());
}

// Opens the Edit menu and chooses the item by its access key, as a writer would.
void EditCommandsTest::choose(const QString& itemName) {
    openEditMenuFromTheMenuBar();
    QAction& item = form_->menuItem(itemName);
    // Checked after the menu has opened, so it tests what the preparation decided. A caller must
    // therefore set up the selection, or the clipboard for Paste, before choosing an item.
    QVERIFY2(item.isEnabled(), qPrintable(itemName));
    // The mnemonic of a text marked "&T" is Alt+T, but an open menu takes the bare letter, so only
    // T is sent. An item without a mark gives an empty sequence and fails on the next line.
    const QKeySequence accessKey = QKeySequence::mnemonic(item.text());
    QVERIFY(!accessKey.isEmpty());
    QTest::keyClick(&form_->menu(QStringLiteral("mn_edit")),
                    accessKey[0].key() & ~Qt::KeyboardModifierMask);
    QTRY_VERIFY(!form_->menu(QStringLiteral("mn_edit")).isVisible());
}

// Text set while this is on is counted into the label; text set while it is off leaves the label
// as it stood. Tests switch it around setText to plant a known count.
void EditCommandsTest::setAutoCount(bool on) {
    form_->chkAuto().setValue(on ? 1 : 0);
}

void EditCommandsTest::menuOffersWhatSelectionAndClipboardAllow_data() {
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("nominal: selection, clipboard text") << true << QStringLiteral("x");
    QTest::newRow("selection, empty clipboard") << true << QString();
    QTest::newRow("no selection, clipboard text") << false << QStringLiteral("x");
    QTest::newRow("edge: no selection, empty clipboard") << false << QString();
}

void EditCommandsTest::menuOffersWhatSelectionAndClipboardAllow() {
    QFETCH(bool, selection);
    QFETCH(QString, clipboard);
    start();
    services_->clipboard.content = clipboard;
    form_->RichTextBox1().setText(QStringLiteral("ab\r\ncd"));
    // Four units from index 1 take "b", CR, LF and "c"; a length of 0 leaves only a caret at 1.
    form_->RichTextBox1().setSelection(1, selection ? 4 : 0);
    // Each item starts in the state opposite to the one expected, so only the preparation
    // can bring it right.
    for (const char* name : {"mn_edit_cut", "mn_edit_copy", "mn_edit_del"}) {
        form_->menuItem(QString::fromLatin1(name)).setEnabled(!selection);
    }
    form_->menuItem(QStringLiteral("mn_edit_paste")).setEnabled(clipboard.isEmpty());

    openEditMenuFromTheMenuBar();
    QCOMPARE(form_->menuItem(QStringLiteral("mn_edit_cut")).isEnabled(), selection);
    QCOMPARE(form_->menuItem(QStringLiteral("mn_edit_copy")).isEnabled(), selection);
    QCOMPARE(form_->menuItem(QStringLiteral("mn_edit_del")).isEnabled(), selection);
    QCOMPARE(form_->menuItem(QStringLiteral("mn_edit_paste")).isEnabled(), !clipboard.isEmpty());
    // These three do not depend on the selection or the clipboard, so they must be enabled in all
    // four rows.
    for (const char* name : {"mn_edit_sentaku", "mn_edit_all", "mn_edit_clear"}) {
        QVERIFY2(form_->menuItem(QString::fromLatin1(name)).isEnabled(), name);
    }
}

void EditCommandsTest::reopeningTheMenuPreparesItAgain() {
    start();
    form_->RichTextBox1().setText(QStringLiteral("あいう"));
    openEditMenuFromTheMenuBar();
    // Nothing is selected and the new fake clipboard is empty, so the first opening disables all
    // four items.
    for (const QString& name : kManagedItems) {
        QVERIFY2(!form_->menuItem(name).isEnabled(), qPrintable(name));
    }
    // Closed first, because a click on the title of an open menu would close it instead of opening
    // it anew.
    form_->menu(QStringLiteral("mn_edit")).hide();

    form_->RichTextBox1().setSelection(1, 1);
    openEditMenuFromTheMenuBar();
    QVERIFY(form_->menuItem(QStringLiteral("mn_edit_cut")).isEnabled());
    QVERIFY(form_->menuItem(QStringLiteral("mn_edit_copy")).isEnabled());
    QVERIFY(form_->menuItem(QStringLiteral("mn_edit_del")).isEnabled());
    // The clipboard is still empty, so the second opening must turn on three items and leave Paste
    // off; enabling all four would not pass.
    QVERIFY(!form_->menuItem(QStringLiteral("mn_edit_paste")).isEnabled());
}

void EditCommandsTest::rightButtonOpensTheEditMenuAtTheMouse() {
    start();
    services_->clipboard.content = QStringLiteral("x");
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab\r\ncd"));
    area.setSelection(0, 2);
    // All four start disabled, so finding them enabled at the end proves that the right button
    // runs the same preparation as the menu bar.
    for (const QString& name : kManagedItems) {
        form_->menuItem(name).setEnabled(false);
    }

    const QPoint where(30, 20);
    // The windowing system follows a right press with a context-menu request; the test
    // events do not, so it comes by hand.
    QContextMenuEvent request(QContextMenuEvent::Mouse, where, area.viewport()->mapToGlobal(where));
    QApplication::sendEvent(area.viewport(), &request);
    QTest::mouseClick(area.viewport(), Qt::RightButton, {}, where);
    QMenu& menu = form_->menu(QStringLiteral("mn_edit"));
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    // The menu's top left corner must sit exactly at the mouse, in screen coordinates.
    QCOMPARE(menu.pos(), area.viewport()->mapToGlobal(where));
    for (const QString& name : kManagedItems) {
        QVERIFY2(form_->menuItem(name).isEnabled(), qPrintable(name));
    }
    // The right button leaves the selection as it was, so Cut acts on it.
    QCOMPARE(area.selectedText(), QStringLiteral("ab"));
    // A standard context menu of the text area would be a separate top-level QMenu, so any visible
    // one other than the Edit menu means the request was not suppressed.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(window) != nullptr && window != &menu) {
            QVERIFY2(!window->isVisible(), "the text area's own menu appeared");
        }
    }
}

void EditCommandsTest::otherButtonsAndTheMenuKeyOpenNothing() {
    start();
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab"));
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(area.viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
    // A request with the Keyboard reason is what the menu key produces. It carries a position as
    // well, so the handler has to tell it from the mouse by more than having a place to open at.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              area.viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(area.viewport(), &menuKey);
    // Gives a menu opened through a queued event the chance to appear before its absence is
    // checked.
    QApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void EditCommandsTest::ctrlDCountsTheSelectionThenReenables() {
    start();
    setAutoCount(false);
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab\r\n𠮷 c"));
    // Automatic counting is off, so setting the text must leave the label at 0; the 3 below can
    // then come only from the command.
    QCOMPARE(label(), QStringLiteral("0"));
    // Five units from index 1: "b", CR, LF and the two halves of the pair. The space and "c" stay
    // outside.
    area.setSelection(1, 5);
    area.setFocus();
    // The shortcut runs the menu's preparation (which would disable Paste: the clipboard is
    // empty), then the count of the selection, then edittrue.
    QTest::keyClick(&area, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(label(), QStringLiteral("3")); // "b", CR LF, the surrogate pair: 1 + 0 + 2
    QCOMPARE(form_->countText(), QStringLiteral("3"));
    for (const QString& name : kManagedItems) {
        QVERIFY2(form_->menuItem(name).isEnabled(), qPrintable(name));
    }

    // From the menu, too.
    area.setSelection(0, 1);
    choose(QStringLiteral("mn_edit_sentaku"));
    // Only "a" is selected, so the label has to move from 3 to 1, which shows the menu item counts
    // afresh.
    QCOMPARE(label(), QStringLiteral("1"));
}

void EditCommandsTest::selectionCommands_data() {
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
    // Cutting "b", CR, LF and "c" leaves "ad", and the label follows with 2. The clipboard gets
    // the break as CR LF, the form the program uses inside.
    QTest::newRow("nominal: cut across a CR LF")
        << "mn_edit_cut" << true << crLfText << 1 << 4 << "old"
        << "ad"
        << "b\r\nc"
        << "2";
    QTest::newRow("cut a surrogate pair") << "mn_edit_cut" << true << pairText << 1 << 2 << "old"
                                          << "ab"
                                          << "𠮷"
                                          << "2";
    // Copy leaves the text alone, so the label stays at the count of the whole text: four letters,
    // with nothing for the CR LF.
    QTest::newRow("copy across a CR LF")
        << "mn_edit_copy" << true << crLfText << 1 << 4 << "old" << crLfText << "b\r\nc"
        << "4";
    QTest::newRow("copy a surrogate pair")
        << "mn_edit_copy" << true << pairText << 1 << 2 << "old" << pairText << "𠮷"
        << "4";
    // Leaves "a", "X", a break, "Y", a pair and "d": 1 + 1 + 0 + 1 + 2 + 1 = 6.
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
    // Index 2 lies between "b" and the CR, so the pair goes in at the end of the first line and
    // the break stays whole.
    QTest::newRow("paste at the caret") << "mn_edit_paste" << true << crLfText << 2 << 0 << "𠮷"
                                        << "ab𠮷\r\ncd"
                                        << "𠮷"
                                        << "6";
    // Delete removes the same stretch as Cut but must not touch the clipboard, so "old" stays.
    QTest::newRow("delete across a CR LF") << "mn_edit_del" << true << crLfText << 1 << 4 << "old"
                                           << "ad"
                                           << "old"
                                           << "2";
    QTest::newRow("delete a surrogate pair") << "mn_edit_del" << true << pairText << 1 << 2 << "old"
                                             << "ab"
                                             << "old"
                                             << "2";
    // The 7 is the count of the planted "1234567". With automatic counting off, neither the setup
    // text nor the command may replace it.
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

void EditCommandsTest::selectionCommands() {
    QFETCH(QString, item);
    QFETCH(bool, autoCount);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    QFETCH(QString, labelAfter);
    // The int fetched above hides the member function of the same name, so the call needs this->.
    this->start();
    TextArea& area = form_->RichTextBox1();
    setAutoCount(true);
    area.setText(QStringLiteral("1234567")); // a count the commands must not leave standing
    setAutoCount(autoCount);
    area.setText(text);
    area.setSelection(start, length);
    services_->clipboard.content = clipboardBefore;

    // Taken after the setup, because setting text with automatic counting on makes the pointer
    // busy too; only the command's own share is compared.
    const int busyBefore = services_->pointer.busyCount;
    QSignalSpy changes(&area, &TextArea::changed);
    choose(item);
    QCOMPARE(area.text(), textAfter);
    QCOMPARE(services_->clipboard.content, clipboardAfter);
    QCOMPARE(label(), labelAfter);
    // A replacement must be announced once, not as a removal and then an insertion, or the text
    // would be counted twice. Only the copy rows leave the text equal and expect 0.
    const int expectedChanges = textAfter == text ? 0 : 1;
    QCOMPARE(changes.count(), expectedChanges);
    QCOMPARE(services_->pointer.busyCount - busyBefore, autoCount ? expectedChanges : 0);
    // Copy keeps the selection; a replacement leaves the caret behind what it put in.
    QCOMPARE(area.selectionLength(), expectedChanges == 0 ? length : 0);
    QVERIFY(services_->messages.shown.isEmpty());
}

void EditCommandsTest::selectAllTakesTheLineBreaksToo() {
    start();
    setAutoCount(false);
    TextArea& area = form_->RichTextBox1();
    const QString text = QStringLiteral("ab\r\n𠮷\r\n");
    area.setText(text);
    area.setSelection(1, 1);
    QSignalSpy changes(&area, &TextArea::changed);
    choose(QStringLiteral("mn_edit_all"));
    QCOMPARE(area.selectionStart(), 0);
    // Two letters, CR LF, a pair and CR LF make 2 + 2 + 2 + 2 = 8 units, so the break at the very
    // end is selected as well.
    QCOMPARE(area.selectionLength(), 8);
    QCOMPARE(area.selectedText(), text);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(label(), QStringLiteral("0"));
}

void EditCommandsTest::clearAll_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("autoCount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("labelAfter");

    const QString text = QStringLiteral("一行目\r\n𠮷");
    QTest::newRow("nominal: menu, OK")
        << "mn_edit_clear" << true << text << kAnswerOk << true << true << "0";
    QTest::newRow("button, OK") << "Command4" << true << text << kAnswerOk << true << true << "0";
    QTest::newRow("menu, Cancel") << "mn_edit_clear" << true << text << kAnswerCancel << true
                                  << false << "5";
    QTest::newRow("button, Cancel")
        << "Command4" << true << text << kAnswerCancel << true << false << "5";
    // The label keeps the 5 counted before automatic counting went off: three characters and a
    // pair, the break adding nothing.
    QTest::newRow("auto-count off, OK")
        << "Command4" << false << text << kAnswerOk << true << true << "5";
    // Cancel is the prepared answer, yet the text counts as cleared: if a question were asked, the
    // title would not be reset and the row would fail.
    QTest::newRow("edge: empty text is cleared without a question")
        << "Command4" << true << QString() << kAnswerCancel << false << true << "0";
    // The label reads 0 here although the area is not empty, so whether to ask must be decided on
    // the text and not on the count.
    QTest::newRow("edge: a lone line break is a text") << "mn_edit_clear" << true << "\r\n"
                                                       << kAnswerCancel << true << false << "0";
}

void EditCommandsTest::clearAll() {
    QFETCH(QString, trigger);
    QFETCH(bool, autoCount);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, cleared);
    QFETCH(QString, labelAfter);
    start();
    TextArea& area = form_->RichTextBox1();
    setAutoCount(true);
    area.setText(text);
    setAutoCount(autoCount);
    form_->setWindowTitle(kFileTitle);
    form_->setFilePath(kFilePath);
    // The answer is prepared before the trigger, because the command asks and acts on the reply
    // within the click or key press itself.
    services_->messages.answers = {answer};

    if (trigger == QLatin1String("Command4")) {
        QTest::mouseClick(&form_->button(trigger), Qt::LeftButton);
    } else {
        choose(trigger);
    }

    if (asked) {
        QCOMPARE(services_->messages.shown.size(), 1);
        const testing::ShownMessage& shown = services_->messages.shown.first();
        QCOMPARE(shown.prompt, kClearPrompt);
        QCOMPARE(shown.title, kClearTitle);
        QCOMPARE(shown.buttons, MessageButtons::OkCancel);
    } else {
        QVERIFY(services_->messages.shown.isEmpty());
    }
    QCOMPARE(area.text(), cleared ? QString() : text);
    // Clearing puts the bare program name back into the title, while the file path on the next
    // check stays as it was, cleared or not.
    QCOMPARE(form_->windowTitle(),
             cleared ? QStringLiteral("文字数カウンターはるなみ") : kFileTitle);
    QCOMPARE(form_->filePath(), kFilePath);
    QCOMPARE(label(), labelAfter);
}

void EditCommandsTest::closingTheRealBoxCancelsClearAll() {
    QtMessageBoxes realBoxes;
    Services services = services_->services();
    // The members are filled by position, so their order must match the declaration of Services;
    // only the message boxes differ from the fakes.
    Services withRealBoxes{realBoxes,          services.beeper,      services.pointer,
                           services.clipboard, services.fileDialogs, services.fontDialog,
                           services.settings,  services.textFiles};
    start(withRealBoxes);
    form_->RichTextBox1().setText(QStringLiteral("下書き"));
    form_->setWindowTitle(kFileTitle);

    QString seenTitle;
    QString seenPrompt;
    // Queued before the click, because click() does not return while the box is open. The box's
    // own event loop runs this function, which reads the box and closes it, and that lets the test
    // go on.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seenTitle = box->windowTitle();
        seenPrompt = box->text();
        box->close(); // as the title bar's close button does
    });
    form_->button(QStringLiteral("Command4")).click();
    QCOMPARE(seenTitle, kClearTitle);
    QCOMPARE(seenPrompt, kClearPrompt);
    // Closing the box without pressing a button has to count as Cancel, so both text and title
    // survive.
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("下書き"));
    QCOMPARE(form_->windowTitle(), kFileTitle);
}

void EditCommandsTest::takeClipboard_data() {
    QTest::addColumn<bool>("autoCount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("labelAfter");
    QTest::addColumn<int>("changes");

    const QString text = QStringLiteral("今日は\r\n晴れ");
    const QString other = QStringLiteral("𠮷野家\r\n");
    // The new text counts 4: a pair and two characters, its final break adding nothing. The old
    // one counts 5, so the label tells which of them is in place.
    QTest::newRow("nominal: different texts, OK")
        << true << text << other << kAnswerOk << true << other << "4" << 1;
    QTest::newRow("different texts, Cancel")
        << true << text << other << kAnswerCancel << true << text << "5" << 0;
    QTest::newRow("auto-count off: different texts, OK")
        << false << text << other << kAnswerOk << true << other << "5" << 1;
    QTest::newRow("equal texts: nothing to do")
        << true << text << text << kAnswerOk << false << text << "5" << 0;
    // There is no text to lose, so no question comes; the prepared Cancel would otherwise keep the
    // clipboard text out.
    QTest::newRow("empty text area: taken without a question")
        << true << QString() << other << kAnswerCancel << false << other << "4" << 1;
    QTest::newRow("empty clipboard, OK empties the text")
        << true << text << QString() << kAnswerOk << true << QString() << "0" << 1;
    QTest::newRow("empty clipboard, Cancel")
        << true << text << QString() << kAnswerCancel << true << text << "5" << 0;
    QTest::newRow("edge: both empty")
        << true << QString() << QString() << kAnswerCancel << false << QString() << "0" << 1;
    // The two texts match once width and case are ignored, so a comparison that folded either
    // would not be enough to fail this row alone, but one that folded both would skip the
    // question.
    QTest::newRow("exact comparison: full-width differs from half-width")
        << true << QStringLiteral("ａＢ") << QStringLiteral("ab") << kAnswerCancel << true
        << QStringLiteral("ａＢ") << "2" << 0;
}

void EditCommandsTest::takeClipboard() {
    QFETCH(bool, autoCount);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, textAfter);
    QFETCH(QString, labelAfter);
    QFETCH(int, changes);
    start();
    TextArea& area = form_->RichTextBox1();
    setAutoCount(true);
    area.setText(text);
    setAutoCount(autoCount);
    form_->setWindowTitle(kFileTitle);
    form_->setFilePath(kFilePath);
    services_->clipboard.content = clipboard;
    services_->messages.answers = {answer};
    // Created after the setup text, so it records only what the button causes.
    QSignalSpy changed(&area, &TextArea::changed);
    const int busyBefore = services_->pointer.busyCount;

    QTest::mouseClick(&form_->button(QStringLiteral("Command3")), Qt::LeftButton);

    if (asked) {
        QCOMPARE(services_->messages.shown.size(), 1);
        const testing::ShownMessage& shown = services_->messages.shown.first();
        QCOMPARE(shown.prompt, kTakePrompt);
        QCOMPARE(shown.title, kTakeTitle);
        QCOMPARE(shown.buttons, MessageButtons::OkCancel);
    } else {
        QVERIFY(services_->messages.shown.isEmpty());
    }
    QCOMPARE(area.text(), textAfter);
    // Unlike clearing, taking the clipboard keeps the title whatever the answer.
    QCOMPARE(form_->windowTitle(), kFileTitle);
    QCOMPARE(form_->filePath(), kFilePath);
    QCOMPARE(label(), labelAfter);
    // Taking an empty clipboard into an empty area still sets the text, one notification.
    QCOMPARE(changed.count(), changes);
    QCOMPARE(services_->pointer.busyCount - busyBefore, autoCount ? changes : 0);
}

void EditCommandsTest::desktopClipboardHoldsLfBreaks() {
    QtClipboard desktop;
    Services services = services_->services();
    Services withDesktop{services.messages, services.beeper,      services.pointer,
                         desktop,           services.fileDialogs, services.fontDialog,
                         services.settings, services.textFiles};
    start(withDesktop);
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("ab\r\ncd\r\n"));

    // Copy puts what other programs expect on the desktop clipboard.
    area.setSelection(1, 4);
    // The area holds CR LF, while the desktop clipboard must hold a lone LF; the conversion takes
    // place in the clipboard service given to the form.
    choose(QStringLiteral("mn_edit_copy"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b\nc"));

    // The area's own copy of the whole text, then "クリップボード": nothing differs, nothing asked.
    area.setFocus();
    // These keys go to the text area's own handling instead of the Edit menu, so its copy must
    // also write LF breaks.
    QTest::keyClick(&area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&area, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab\ncd\n"));
    // The clipboard holds "ab\ncd\n" and the area the same text with CR LF. Comparing them
    // unconverted would find a difference and record a question in the fake boxes.
    form_->button(QStringLiteral("Command3")).click();
    QVERIFY(services_->messages.shown.isEmpty());

    // A text with LF breaks from another program pastes as CR LF.
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    // Puts the caret at the very start with nothing selected, so the pasted text goes in front and
    // replaces nothing.
    area.setSelection(0, 0);
    choose(QStringLiteral("mn_edit_paste"));
    QCOMPARE(area.text(), QStringLiteral("x\r\nyab\r\ncd\r\n"));
}

void EditCommandsTest::clipboardTextComesBackWithCrLf_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("program");
    QTest::newRow("nominal: LF") << "a\nb\n"
                                 << "a\r\nb\r\n";
    QTest::newRow("CR LF stays") << "a\r\nb"
                                 << "a\r\nb";
    QTest::newRow("lone CR") << "a\rb"
                             << "a\r\nb";
    // Only CR followed by LF is one break. In the opposite order each stands alone and becomes a
    // CR LF of its own.
    QTest::newRow("LF then CR are two breaks") << "a\n\rb"
                                               << "a\r\n\r\nb";
    QTest::newRow("line and paragraph separators") << "a\u2028b\u2029c"
                                                   << "a\r\nb\r\nc";
    QTest::newRow("no line break") << "𠮷　a"
                                   << "𠮷　a";
}

void EditCommandsTest::clipboardTextComesBackWithCrLf() {
    QFETCH(QString, desktop);
    QFETCH(QString, program);
    QApplication::clipboard()->setText(desktop);
    QCOMPARE(QtClipboard().text(), program);
    // The area holds exactly that form, so the equality test of "クリップボード" can hold.
    TextArea area;
    // The raw desktop text goes in, so the area has to convert the breaks by itself and reach the
    // same form as the clipboard service.
    area.setText(desktop);
    QCOMPARE(area.text(), program);
}

void EditCommandsTest::undoBringsBackTheReplacedText_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Clear all") << "Command4";
    QTest::newRow("Take the clipboard") << "Command3";
}

void EditCommandsTest::undoBringsBackTheReplacedText() {
    QFETCH(QString, button);
    start();
    setAutoCount(true);
    TextArea& area = form_->RichTextBox1();
    const QString draft = QStringLiteral("第一稿\r\n𠮷 の話");
    area.setText(draft);
    services_->clipboard.content = QStringLiteral("別の文章");
    // No answer is prepared, so both rows rely on the fake box accepting the question; the check
    // below fails if it does not.
    QTest::mouseClick(&form_->button(button), Qt::LeftButton);
    QVERIFY(area.text() != draft);

    area.setFocus();
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z has to restore the whole draft, so the replacement must be a single undo step
    // that keeps the earlier history.
    QCOMPARE(area.text(), draft);
    // Undo is counted like any other change: 3 characters, 2 for the pair and 2 after it make 7,
    // the break and the space adding nothing.
    QCOMPARE(label(), QStringLiteral("7"));
}

QTEST_MAIN(EditCommandsTest)
#include "edit_commands_test.moc"
