/*
 * Clicks through the main window's two text-replacing commands, with test doubles for message
 * boxes, clipboard and pointer. The two large tables put a text, a file title and a file path in
 * place, queue the answer a question would get, trigger the command and compare what the form then
 * holds with the row. Text goes in with auto-count on, so that the label starts from its count,
 * and the row's own setting follows. One test uses a real message box to see what closing it does,
 * and the last takes a replacement back with a single undo.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/message_boxes.h"
#include "tests/support/controls.h"
#include "tests/support/main_window_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace harunami;

namespace {

const QString kClearPrompt = QStringLiteral("テキストエリア内のデータはすべて失われてしまいます｡");
const QString kClearTitle = QStringLiteral("テキストエリアをクリア");
const QString kTakePrompt =
    QStringLiteral("テキストボックス内のデータとクリップボードの内容は違います。\r\n"
                   "そのため現在の文章は失われてしまいます｡");
const QString kTakeTitle = QStringLiteral("クリップボードの内容をテキストエリアに貼り付けます。");
// Has a file name in front, so a title reset to the bare program name can be told from one left
// alone.
const QString kFileTitle = QStringLiteral("/home/writer/draft.txt - 文字数カウンターはるなみ");
const QString kFilePath = QStringLiteral("/home/writer/draft.txt");

} // namespace

// The two commands that replace the whole text, "オールクリアー" and "クリップボード", and undo.
class ClearAndClipboardTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each data row, not just each function. The checks that
    // exactly one message was shown depend on that fresh start.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void clearAll_data();
    void clearAll();
    void closingTheRealBoxCancelsClearAll();

    void takeClipboard_data();
    void takeClipboard();

    void undoBringsBackTheReplacedText_data();
    void undoBringsBackTheReplacedText();
};

void ClearAndClipboardTest::clearAll_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("autoCount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("labelAfter");

    // Counts as 5 in the label: three for 一行目, none for the line break, two for 𠮷, which takes two
    // UTF-16 units.
    const QString text = QStringLiteral("一行目\r\n𠮷");
    QTest::newRow("nominal: menu, OK")
        << "mn_edit_clear" << true << text << kAnswerOk << true << true << "0";
    QTest::newRow("button, OK") << "Command4" << true << text << kAnswerOk << true << true << "0";
    QTest::newRow("menu, Cancel") << "mn_edit_clear" << true << text << kAnswerCancel << true
                                  << false << "5";
    QTest::newRow("button, Cancel")
        << "Command4" << true << text << kAnswerCancel << true << false << "5";
    // The text goes, but with auto-count off no recount follows, so the label keeps the 5 it had.
    QTest::newRow("auto-count off, OK")
        << "Command4" << false << text << kAnswerOk << true << true << "5";
    // The queued Cancel must stay unused: if the question came up, the text would not be cleared
    // and the title would keep the file name.
    QTest::newRow("edge: empty text is cleared without a question")
        << "Command4" << true << QString() << kAnswerCancel << false << true << "0";
    // What matters is whether the text is empty, not whether its count is 0: CR LF counts 0 and
    // still brings up the question.
    QTest::newRow("edge: a lone line break is a text") << "mn_edit_clear" << true << "\r\n"
                                                       << kAnswerCancel << true << false << "0";
}

// Runs one row by menu or button. The title tells whether the clear ran even where the text is
// empty before and after; the file path has to survive both outcomes.
void ClearAndClipboardTest::clearAll() {
    QFETCH(QString, trigger);
    QFETCH(bool, autoCount);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, cleared);
    QFETCH(QString, labelAfter);
    QVERIFY(start());
    TextArea& area = form_->RichTextBox1();
    setAutoCount(true);
    area.setText(text);
    setAutoCount(autoCount);
    form_->setWindowTitle(kFileTitle);
    form_->setFilePath(kFilePath);
    services_->messages.answers = {answer};

    if (trigger == QLatin1String("Command4")) {
        QTest::mouseClick(&testing::button(*form_, trigger), Qt::LeftButton);
    } else {
        QVERIFY(choose(trigger));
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
    QCOMPARE(form_->windowTitle(),
             cleared ? QStringLiteral("文字数カウンターはるなみ") : kFileTitle);
    QCOMPARE(form_->filePath(), kFilePath);
    QCOMPARE(label(), labelAfter);
}

void ClearAndClipboardTest::closingTheRealBoxCancelsClearAll() {
    QtMessageBoxes realBoxes;
    Services services = services_->services();
    Services withRealBoxes{realBoxes,          services.beeper,      services.pointer,
                           services.clipboard, services.fileDialogs, services.fontDialog,
                           services.settings,  services.textFiles};
    QVERIFY(start(withRealBoxes));
    form_->RichTextBox1().setText(QStringLiteral("下書き"));
    form_->setWindowTitle(kFileTitle);

    QString seenTitle;
    QString seenPrompt;
    // Queued before the click, because click() does not return while the modal box is open. The
    // timer fires inside the box's own event loop and closes it, which lets the click finish.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seenTitle = box->windowTitle();
        seenPrompt = box->text();
        box->close(); // as the title bar's close button does
    });
    testing::button(*form_, QStringLiteral("Command4")).click();
    QCOMPARE(seenTitle, kClearTitle);
    QCOMPARE(seenPrompt, kClearPrompt);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("下書き"));
    QCOMPARE(form_->windowTitle(), kFileTitle);
}

void ClearAndClipboardTest::takeClipboard_data() {
    QTest::addColumn<bool>("autoCount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("labelAfter");
    QTest::addColumn<int>("changes");

    // Label counts: 今日は and 晴れ make 3 + 2 = 5; in the other text 𠮷 makes 2 and 野家 another 2, so 4.
    const QString text = QStringLiteral("今日は\r\n晴れ");
    const QString other = QStringLiteral("𠮷野家\r\n");
    QTest::newRow("nominal: different texts, OK")
        << true << text << other << kAnswerOk << true << other << "4" << 1;
    QTest::newRow("different texts, Cancel")
        << true << text << other << kAnswerCancel << true << text << "5" << 0;
    QTest::newRow("auto-count off: different texts, OK")
        << false << text << other << kAnswerOk << true << other << "5" << 1;
    QTest::newRow("equal texts: nothing to do")
        << true << text << text << kAnswerOk << false << text << "5" << 0;
    QTest::newRow("empty text area: taken without a question")
        << true << QString() << other << kAnswerCancel << false << other << "4" << 1;
    QTest::newRow("empty clipboard, OK empties the text")
        << true << text << QString() << kAnswerOk << true << QString() << "0" << 1;
    QTest::newRow("empty clipboard, Cancel")
        << true << text << QString() << kAnswerCancel << true << text << "5" << 0;
    // Equal non-empty texts bring no change, but two empty ones bring one, so the empty area has
    // to be tested before equality.
    QTest::newRow("edge: both empty")
        << true << QString() << QString() << kAnswerCancel << false << QString() << "0" << 1;
    // A comparison blind to width and case would take the two for equal and skip the question;
    // here Cancel has to be asked for.
    QTest::newRow("exact comparison: full-width differs from half-width")
        << true << QStringLiteral("ａＢ") << QStringLiteral("ab") << kAnswerCancel << true
        << QStringLiteral("ａＢ") << "2" << 0;
}

void ClearAndClipboardTest::takeClipboard() {
    QFETCH(bool, autoCount);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, textAfter);
    QFETCH(QString, labelAfter);
    QFETCH(int, changes);
    QVERIFY(start());
    TextArea& area = form_->RichTextBox1();
    setAutoCount(true);
    area.setText(text);
    setAutoCount(autoCount);
    form_->setWindowTitle(kFileTitle);
    form_->setFilePath(kFilePath);
    services_->clipboard.content = clipboard;
    services_->messages.answers = {answer};
    // Spy and pointer reading start after the setup, so the setText above is in neither figure.
    QSignalSpy changed(&area, &TextArea::changed);
    const int busyBefore = services_->pointer.busyCount;

    QTest::mouseClick(&testing::button(*form_, QStringLiteral("Command3")), Qt::LeftButton);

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
    QCOMPARE(form_->windowTitle(), kFileTitle);
    QCOMPARE(form_->filePath(), kFilePath);
    QCOMPARE(label(), labelAfter);
    // Taking an empty clipboard into an empty area still sets the text, one notification.
    QCOMPARE(changed.count(), changes);
    // With auto-count on, one change means one count of the whole text and one busy pointer; with
    // it off, no count runs and the figure stays 0.
    QCOMPARE(services_->pointer.busyCount - busyBefore, autoCount ? changes : 0);
}

void ClearAndClipboardTest::undoBringsBackTheReplacedText_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Clear all") << "Command4";
    QTest::newRow("Take the clipboard") << "Command3";
}

// The whole replacement has to be one undo step, since a single Ctrl+Z must bring back the draft
// with its CR LF and surrogate pair intact.
void ClearAndClipboardTest::undoBringsBackTheReplacedText() {
    QFETCH(QString, button);
    QVERIFY(start());
    setAutoCount(true);
    TextArea& area = form_->RichTextBox1();
    const QString draft = QStringLiteral("第一稿\r\n𠮷 の話");
    area.setText(draft);
    services_->clipboard.content = QStringLiteral("別の文章");
    QTest::mouseClick(&testing::button(*form_, button), Qt::LeftButton);
    // Without this check, a click that replaced nothing would let the comparison after the undo
    // pass.
    QVERIFY(area.text() != draft);

    area.setFocus();
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(area.text(), draft);
    QCOMPARE(label(), QStringLiteral("7"));
}

QTEST_MAIN(ClearAndClipboardTest)
#include "clear_and_clipboard_test.moc"
