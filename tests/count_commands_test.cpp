/*
 * Checks when the main window counts its text and what the label then shows. Each test gets a
 * visible Form1 built on test services, sets check boxes and text, and causes counts by typing, by
 * clicking the rule check box or by the two buttons. Command2 counts the whole text and Command1
 * the selection. Results are read from the label, the stored texts, the pointer double and the
 * detail windows. Later steps of a test often build on the label left by earlier ones, so their
 * order matters.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/detail_windows.h"
#include "tests/support/test_services.h"
#include "tests/support/typing.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace harunami;

class CountCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typingCountsOnlyWithAutoCount_data();
    void typingCountsOnlyWithAutoCount();
    void ruleClickRecountsWhateverAutoCountSays();
    void buttonsCountTextAndSelection_data();
    void buttonsCountTextAndSelection();
    void emptySelectionCountsZero();
    void grayedRuleKeepsTheWholeCountButCountsTheSelectionPlain();
    void clickOnAGrayedRuleChecksIt();
    void busyPointerSurroundsWholeTextCountsOnly();
    void onlyExplicitCountsRunTheDetailStep();

private:
    void clickButton(const char* name);

    testing::TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
};

void CountCommandsTest::init() {
    services_ = new testing::TestServices;
    form_ = new Form1(services_->services());
    // Without details: with chkSho at its design value 1 every count would wait on the modal
    // detail window, which detail_step_test covers.
    form_->chkSho().setValue(CheckValue::Unchecked);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void CountCommandsTest::cleanup() {
    // The form was built on the services, so it goes first.
    delete form_;
    delete services_;
}

void CountCommandsTest::clickButton(const char* name) {
    QTest::mouseClick(&testing::button(*form_, QString::fromLatin1(name)), Qt::LeftButton);
}

void CountCommandsTest::typingCountsOnlyWithAutoCount_data() {
    QTest::addColumn<int>("autoCount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("auto-count on: label follows each keystroke") << 1 << "4";
    QTest::newRow("auto-count off: label stays") << 0 << "0";
}

void CountCommandsTest::typingCountsOnlyWithAutoCount() {
    QFETCH(int, autoCount);
    QFETCH(QString, expected);
    form_->chkAuto().setValue(checkValueOfNumber(autoCount));
    TextArea& area = form_->RichTextBox1();
    area.setFocus();
    // 原稿 用紙 makes 4, as the space is left out. The line break and the ideographic space typed next
    // add nothing either, and the further 字 raises the label to 5.
    testing::typeText(&area, QStringLiteral("原稿 用紙"));
    QTest::keyClick(&area, Qt::Key_Return);
    testing::typeText(&area, QStringLiteral("\u3000"));
    QCOMPARE(form_->countLabel().text(), expected);
    if (autoCount == 1) {
        testing::typeText(&area, QStringLiteral("字"));
        QCOMPARE(form_->countLabel().text(), QStringLiteral("5"));
    }
}

void CountCommandsTest::ruleClickRecountsWhateverAutoCountSays() {
    form_->chkAuto().setValue(CheckValue::Unchecked);
    // Plain, the text has 6 units: a, space, b, CR, LF, c. With the exclusion rule it has 3. The
    // label stays 0 until the click, as setText alone counts nothing while auto-count is off.
    form_->RichTextBox1().setText(QStringLiteral("a b\r\nc"));
    QCOMPARE(form_->countLabel().text(), QStringLiteral("0"));
    QTest::mouseClick(&form_->chkKai(), Qt::LeftButton);
    QCOMPARE(form_->chkKai().value(), CheckValue::Unchecked);
    QCOMPARE(form_->countLabel().text(), QStringLiteral("6"));
    QTest::mouseClick(&form_->chkKai(), Qt::LeftButton);
    QCOMPARE(form_->countLabel().text(), QStringLiteral("3"));

    // Also right after a selection count.
    form_->RichTextBox1().setSelection(0, 1);
    clickButton("Command1");
    QCOMPARE(form_->countLabel().text(), QStringLiteral("1"));
    // The click counts the whole text, not the selection counted just before: 6 is the full text
    // under the plain rule.
    QTest::mouseClick(&form_->chkKai(), Qt::LeftButton);
    QCOMPARE(form_->countLabel().text(), QStringLiteral("6"));
}

void CountCommandsTest::buttonsCountTextAndSelection_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("selection");
    // Text "あ い\r\n\u3000う\r\nえ", selection "い\r\n\u3000う" spans a line break.
    QTest::newRow("exclusion rule") << 1 << "4"
                                    << "2";
    // Plain takes 10 units, two for each line break; the row above leaves out the space, U+3000
    // and both breaks and gets 4. The selection has 5 units, い, CR, LF, U+3000 and う, of which the
    // exclusion rule keeps 2.
    QTest::newRow("plain rule") << 0 << "10"
                                << "5";
}

void CountCommandsTest::buttonsCountTextAndSelection() {
    QFETCH(int, rule);
    QFETCH(QString, all);
    QFETCH(QString, selection);
    form_->chkAuto().setValue(CheckValue::Unchecked);
    form_->chkKai().setValue(checkValueOfNumber(rule));
    form_->RichTextBox1().setText(QStringLiteral("あ い\r\n\u3000う\r\nえ"));
    clickButton("Command2");
    QCOMPARE(form_->countLabel().text(), all);
    QCOMPARE(form_->countText(), all);
    form_->RichTextBox1().setSelection(2, 5);
    clickButton("Command1");
    QCOMPARE(form_->countLabel().text(), selection);
    QCOMPARE(form_->countText(), selection);
}

void CountCommandsTest::emptySelectionCountsZero() {
    form_->RichTextBox1().setText(QStringLiteral("本文"));
    QCOMPARE(form_->countLabel().text(), QStringLiteral("2"));
    // With an empty selection the button shows 0; it does not fall back to the whole text.
    clickButton("Command1");
    QCOMPARE(form_->countLabel().text(), QStringLiteral("0"));
}

void CountCommandsTest::grayedRuleKeepsTheWholeCountButCountsTheSelectionPlain() {
    form_->chkAuto().setValue(CheckValue::Unchecked);
    // Graying runs the rule's Click handling before any count: the still empty count shows.
    form_->chkKai().setValue(CheckValue::Grayed);
    QCOMPARE(form_->countLabel().text(), QString());
    form_->RichTextBox1().setText(QStringLiteral("a b\r\nc"));
    // Grayed is neither of the two whole-text rules, so the count before stands: first the empty
    // one, and after the selection count its 5.
    clickButton("Command2");
    QCOMPARE(form_->countLabel().text(), QString());

    form_->RichTextBox1().setSelection(0, 5);
    // For the selection, grayed works like the plain rule: a, space, b, CR and LF make 5.
    clickButton("Command1");
    QCOMPARE(form_->countLabel().text(), QStringLiteral("5"));
    clickButton("Command2");
    QCOMPARE(form_->countLabel().text(), QStringLiteral("5"));
}

void CountCommandsTest::clickOnAGrayedRuleChecksIt() {
    form_->chkKai().setValue(CheckValue::Grayed);
    form_->RichTextBox1().setText(QStringLiteral("a b"));
    // From grayed a click goes to checked, not unchecked, and counts at once under the exclusion
    // rule: 2 for "a b".
    QTest::mouseClick(&form_->chkKai(), Qt::LeftButton);
    QCOMPARE(form_->chkKai().value(), CheckValue::Checked);
    QCOMPARE(form_->countLabel().text(), QStringLiteral("2"));
    QTest::mouseClick(&form_->chkKai(), Qt::LeftButton);
    QCOMPARE(form_->chkKai().value(), CheckValue::Unchecked);
}

void CountCommandsTest::busyPointerSurroundsWholeTextCountsOnly() {
    form_->RichTextBox1().setText(QStringLiteral("abc"));
    QCOMPARE(services_->pointer.busyCount, 1); // the change, with auto-count on
    clickButton("Command2");
    QCOMPARE(services_->pointer.busyCount, 2);
    clickButton("Command1");
    QCOMPARE(services_->pointer.busyCount, 2);
    form_->chkAuto().setValue(CheckValue::Unchecked);
    form_->RichTextBox1().setText(QStringLiteral("abcd"));
    QCOMPARE(services_->pointer.busyCount, 2);
    // Each busy call has been paired with its release; a depth above 0 would mean a pointer left
    // busy.
    QCOMPARE(services_->pointer.depth, 0);
}

void CountCommandsTest::onlyExplicitCountsRunTheDetailStep() {
    form_->chkSho().setValue(CheckValue::Checked);
    TextArea& area = form_->RichTextBox1();
    // The detail window shows the count and the byte size of the text just counted.
    QCOMPARE(testing::detailWindowsDuring([&] { area.setText(QStringLiteral("ab\r\ncd")); }),
             QStringList());
    // Four letters under the exclusion rule, but six bytes, because CR LF is part of the byte
    // size.
    QCOMPARE(testing::detailWindowsDuring([&] { clickButton("Command2"); }), QStringList{"4/6"});
    QCOMPARE(form_->byteText(), QStringLiteral("6"));
    area.setSelection(1, 3);
    // b, CR and LF are selected: one counted character, three bytes.
    QCOMPARE(testing::detailWindowsDuring([&] { clickButton("Command1"); }), QStringList{"1/3"});
    QCOMPARE(form_->byteText(), QStringLiteral("3"));
}

QTEST_MAIN(CountCommandsTest)
#include "count_commands_test.moc"
