/*
 * Drives the main window through its count buttons and checks the modal detail window that a count
 * opens: its figures, its place, its keys and what remains of it after hiding or closing. The
 * count command does not return while that window is up, so the checks on it are queued beforehand
 * by whileShown and run inside the wait. Each test starts from a new form and new test services,
 * and sets its text and options before it counts.
 */
#include "detail_window/frm_count.h"
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/test_services.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace harunami;

namespace {

// Given in twips, 1/1440 inch each. The tests compare it with geometry(), which leaves out the
// window frame.
const QRect kDesignPlace = twipsRect(3735, 3855, 4785, 2040);

// Holds the label texts rather than numbers, so a difference in formatting fails as well.
struct Figures {
    QString count, sheets, remainder, bytes;
    bool operator==(const Figures&) const = default;
};

// Returns copies of the texts, which can still be compared after the window has been hidden or
// closed.
Figures figuresOf(FrmCount& frm) {
    return {frm.controls().Label1_0->text(), frm.controls().Label1_1->text(),
            frm.controls().Label1_2->text(), frm.controls().Label1_8->text()};
}

// Qt Test finds this overload by the argument's type and prints its result when a QCOMPARE of
// Figures fails. The returned buffer is allocated by QTest::toString and released by the
// framework.
char* toString(const Figures& figures) {
    return QTest::toString(
        QStringLiteral("count %1, sheets %2 + %3, bytes %4")
            .arg(figures.count, figures.sheets, figures.remainder, figures.bytes));
}

} // namespace

class DetailStepTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fillsTheFiguresAndWaitsModally_data();
    void fillsTheFiguresAndWaitsModally();
    void selectionCountsTheSelectedBytes();
    void mainWindowTakesNoInputMeanwhile();
    void hiddenWindowKeepsItsPlaceAndValues();
    void closedWindowComesBackAtItsDesignPlace();
    void escBeepsAndStaysThenSpaceBeepsAndHides();
    void withoutDetailsOnlyTheCountShows();

private:
    // Searches the form's descendants by type and object name. A hidden window is still found, a
    // destroyed one gives nullptr, and the tests tell the two apart by this.
    FrmCount* frmCount() const { return form_->findChild<FrmCount*>(QStringLiteral("frmCount")); }
    void countAll();
    void whileShown(const std::function<void()>& command,
                    const std::function<void(FrmCount&)>& inside);
    void pressOk(FrmCount& frm) { frm.controls().Command1->click(); }

    testing::TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
};

// Runs before each test and each data row. The services come first because the form is built on
// them, and chkSho has to be checked for a count to open the detail window.
void DetailStepTest::init() {
    services_ = new testing::TestServices;
    form_ = new Form1(services_->services());
    form_->chkAuto().setValue(CheckValue::Unchecked);
    form_->chkSho().setValue(CheckValue::Checked);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

// The form goes first, as it was built on the services and may not outlive them.
void DetailStepTest::cleanup() {
    delete form_;
    delete services_;
}

void DetailStepTest::countAll() {
    testing::button(*form_, QStringLiteral("Command2")).click();
}

// Runs `command`; once the detail window is up and the command still waits on it, runs
// `inside`, which has to end the window. A watchdog hides the window after a few seconds, so a
// flow that never ends fails instead of hanging.
void DetailStepTest::whileShown(const std::function<void()>& command,
                                const std::function<void(FrmCount&)>& inside) {
    bool commandReturned = false;
    bool ranInside = false;
    // A zero timer fires when an event loop next runs. The test itself runs none before `command`,
    // so the lambda is called from the loop in which the command waits for the detail window.
    QTimer::singleShot(0, form_, [&] {
        ranInside = true;
        FrmCount* frm = frmCount();
        // A failing check returns from this lambda alone, not from the test. The command then goes
        // on waiting until the watchdog hides the window.
        QVERIFY(frm != nullptr);
        QVERIFY(!commandReturned);
        QVERIFY(frm->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), frm);
        inside(*frm);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->hide();
        }
    });
    watchdog.start(5000);
    command();
    commandReturned = true;
    QVERIFY(ranInside);
    // A single-shot timer turns inactive once it fires, so an active one shows that `inside` ended
    // the window within the 5 seconds.
    QVERIFY2(watchdog.isActive(), "the detail window did not end by itself");
}

void DetailStepTest::fillsTheFiguresAndWaitsModally_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kai");
    QTest::addColumn<int>("genkou");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("remainder");
    QTest::addColumn<QString>("bytes");
    // Four units less the CR LF pair count 2. The bytes take in the line break: 2 + 1 + 1 + 1 = 5.
    QTest::newRow("nominal: あ a CR LF without line breaks")
        << QStringLiteral("あa\r\n") << 1 << 400 << "2"
        << "0"
        << "2"
        << "5";
    QTest::newRow("nominal: ten spaces count 0 but weigh 10 bytes")
        << QString(10, QLatin1Char(' ')) << 1 << 400 << "0"
        << "0"
        << "0"
        << "10";
    QTest::newRow("nominal: 401 characters fill one sheet and one over")
        << QString(401, QLatin1Char('a')) << 0 << 400 << "401"
        << "1"
        << "1"
        << "401";
    QTest::newRow("nominal: 900 double-byte characters on sheets of 200")
        << QString(900, QChar(u'字')) << 0 << 200 << "900"
        << "4"
        << "100"
        << "1800";
    // The emoji is two UTF-16 units but a single unmappable character, hence 2 + 1 = 3 counted and
    // 1 + 1 = 2 bytes.
    QTest::newRow("unmappable: emoji counts 2, weighs 1 byte")
        << QStringLiteral("😀a") << 0 << 400 << "3"
        << "0"
        << "3"
        << "2";
    QTest::newRow("JIS characters written one way weigh 2 bytes each")
        << QStringLiteral("\u301c\u2212\u2016\u2014\u00a2\u00a3\u00ac") << 0 << 400 << "7"
        << "0"
        << "7"
        << "14";
    // Two kana at 2 bytes and four unmappable characters at 1 byte give 8.
    QTest::newRow("separators count 1 each and weigh 1 byte, as the ? written for them")
        << QStringLiteral("あ\u2028\u2029\ufdd0\ufdd1い") << 1 << 400 << "6"
        << "0"
        << "6"
        << "8";
    QTest::newRow("robustness: sheet size 0 leaves the whole count over")
        << QStringLiteral("あいう") << 0 << 0 << "3"
        << "0"
        << "3"
        << "6";
}

void DetailStepTest::fillsTheFiguresAndWaitsModally() {
    QFETCH(QString, text);
    QFETCH(int, kai);
    QFETCH(int, genkou);
    QFETCH(QString, count);
    QFETCH(QString, sheets);
    QFETCH(QString, remainder);
    QFETCH(QString, bytes);
    form_->chkKai().setValue(checkValueOfNumber(kai));
    form_->setGenkou(static_cast<qint16>(genkou));
    form_->RichTextBox1().setText(text);
    // Filled while the window is up and compared after OK, so a mismatch does not leave the
    // command waiting.
    Figures shown;
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   shown = figuresOf(frm);
                   pressOk(frm);
               });
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    QCOMPARE(shown, (Figures{count, sheets, remainder, bytes}));
    QCOMPARE(form_->countLabel().text(), count);
    QCOMPARE(form_->byteText(), bytes);
}

void DetailStepTest::selectionCountsTheSelectedBytes() {
    form_->RichTextBox1().setText(QStringLiteral("漢字 ab\r\nｱｲ"));
    // The second argument is a length, and CR and LF take one position each: units 1 to 7 are
    // selected.
    form_->RichTextBox1().setSelection(1, 7); // "字 ab\r\nｱ"
    Figures shown;
    whileShown([&] { testing::button(*form_, QStringLiteral("Command1")).click(); },
               [&](FrmCount& frm) {
                   shown = figuresOf(frm);
                   pressOk(frm);
               });
    // chkKai 1 leaves the space and the line break out of the count, not out of the bytes.
    QCOMPARE(shown, (Figures{"4", "0", "4", "8"}));
}

void DetailStepTest::mainWindowTakesNoInputMeanwhile() {
    form_->RichTextBox1().setText(QStringLiteral("原稿"));
    QPushButton& clearAll = testing::button(*form_, QStringLiteral("Command4"));
    // The click goes to the native window, not to the button, so that it passes the point where Qt
    // blocks input for a modal window. It therefore needs the button's centre in the form's
    // coordinates.
    const QPoint onClearAll = clearAll.mapTo(form_, clearAll.rect().center());
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, onClearAll);
                   QVERIFY(services_->messages.shown.isEmpty());
                   pressOk(frm);
               });
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("原稿"));
    // Once the window is hidden, the same click reaches the main window again.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, onClearAll);
    // Shows that the position does hit the button; without this a click that missed would also
    // pass the check above.
    QCOMPARE(services_->messages.shown.size(), 1);
}

void DetailStepTest::hiddenWindowKeepsItsPlaceAndValues() {
    form_->RichTextBox1().setText(QStringLiteral("あいうえお"));
    FrmCount* first = nullptr;
    QRect moved;
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   // Kept for use after the command returns, which is valid because OK hides the
                   // window and does not destroy it.
                   first = &frm;
                   QCOMPARE(frm.geometry(), kDesignPlace);
                   frm.move(frm.pos() + QPoint(40, -30));
                   moved = frm.geometry();
                   pressOk(frm);
               });
    QCOMPARE(frmCount(), first);
    QVERIFY(!first->isVisible());
    QCOMPARE(figuresOf(*first), (Figures{"5", "0", "5", "10"}));

    form_->RichTextBox1().setText(QStringLiteral("ab"));
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   QCOMPARE(&frm, first);
                   QCOMPARE(frm.geometry(), moved);
                   // The same window is filled anew for the second count, while its moved place
                   // stays.
                   QCOMPARE(figuresOf(frm), (Figures{"2", "0", "2", "2"}));
                   pressOk(frm);
               });
}

void DetailStepTest::closedWindowComesBackAtItsDesignPlace() {
    form_->RichTextBox1().setText(QStringLiteral("あいうえお"));
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   frm.move(frm.pos() + QPoint(40, -30));
                   // Closing destroys the window by the time the command returns, so `frm` may not
                   // be used after the wait. The next count builds another one, at the design
                   // place.
                   frm.close();
               });
    QCOMPARE(frmCount(), nullptr);

    form_->RichTextBox1().setText(QStringLiteral("ab"));
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   QCOMPARE(frm.geometry(), kDesignPlace);
                   QCOMPARE(figuresOf(frm), (Figures{"2", "0", "2", "2"}));
                   pressOk(frm);
               });
}

void DetailStepTest::escBeepsAndStaysThenSpaceBeepsAndHides() {
    form_->RichTextBox1().setText(QStringLiteral("ab"));
    whileShown([&] { countAll(); },
               [&](FrmCount& frm) {
                   // The keys go where the focus is, once the window system has activated it.
                   QTRY_COMPARE(QApplication::focusWidget(), frm.controls().Command1);
                   QTest::keyClick(frm.controls().Command1, Qt::Key_Escape);
                   QCOMPARE(services_->beeper.beeps, 1);
                   QVERIFY(frm.isVisible());
                   // A key click is a press and a release, and a button acts on the release of
                   // Space. The beeps add up: one for Esc, one for Space.
                   QTest::keyClick(frm.controls().Command1, Qt::Key_Space);
                   QCOMPARE(services_->beeper.beeps, 2);
                   QVERIFY(!frm.isVisible());
               });
}

void DetailStepTest::withoutDetailsOnlyTheCountShows() {
    form_->chkSho().setValue(CheckValue::Unchecked);
    form_->RichTextBox1().setText(QStringLiteral("あa\r\n"));
    // Called directly, not through whileShown: with chkSho off no window opens and the command
    // returns at once.
    countAll();
    form_->RichTextBox1().setSelection(0, 1);
    testing::button(*form_, QStringLiteral("Command1")).click();
    // The second count covers the one selected unit and replaces the figure of the first.
    QCOMPARE(form_->countLabel().text(), QStringLiteral("1"));
    QCOMPARE(frmCount(), nullptr);
    QCOMPARE(form_->byteText(), QString());
}

QTEST_MAIN(DetailStepTest)
#include "detail_step_test.moc"
