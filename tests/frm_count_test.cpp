/*
 * Checks the FrmCount window against its designed layout and drives it by keys and clicks. Before
 * a test, init builds a fresh owner and window; cleanup destroys both after it, so a test may
 * show, fill or close the window without marking the next. Expected captions and places come from
 * testing::designedControl in twips and are turned into pixels by twipsRect, while fonts,
 * alignments and stacking are spelled out here. Tests that look at focus, keys or hit areas show
 * the window and wait for it first.
 */
#include "detail_window/frm_count.h"
#include "platform/geometry/twips.h"
#include "tests/support/designed_layout.h"
#include "tests/support/fake_services.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace harunami;

class FrmCountTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void isAFixedDialogAtItsDesignPlace();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void controlsLieFrontToBackAsDesigned();
    void designedCentresHitTheirControlsAndCaptionsFit();
    void onlyOkTakesTheFocus();
    void keysOnOk_data();
    void keysOnOk();
    void showModalReturnsWhenHiddenOrClosed();

private:
    testing::FakeBeeper beeper_;
    std::unique_ptr<QWidget> owner_;
    FrmCount* frm_ = nullptr;
};

// The application icon gets real pixels because a null QIcon has the cache key 0: without them the
// icon check would pass even for a window without an icon. The beep count is set back here since
// beeper_ lives as long as the test object, not as long as one test.
void FrmCountTest::init() {
    QPixmap iconPixels(16, 16);
    iconPixels.fill(Qt::darkCyan);
    QApplication::setWindowIcon(QIcon(iconPixels));
    beeper_.beeps = 0;
    owner_ = std::make_unique<QWidget>();
    // A dialog centred over this owner would have its middle near (750, 500): 600 + 300 / 2 and
    // 400 + 200 / 2.
    owner_->setGeometry(600, 400, 300, 200);
    owner_->show();
    frm_ = new FrmCount(beeper_, owner_.get());
}

// Runs after a failed test too, since QVERIFY and QCOMPARE merely return from the test function.
// The raw pointer is cleared because its window has just been deleted by the owner.
void FrmCountTest::cleanup() {
    owner_.reset(); // takes the window with it
    frm_ = nullptr;
}

void FrmCountTest::isAFixedDialogAtItsDesignPlace() {
    QCOMPARE(frm_->windowTitle(), QStringLiteral("詳細カウンター"));
    const Qt::WindowFlags flags = frm_->windowFlags();
    // Compared under the mask, not with testFlag: Qt::Tool contains all the bits of Qt::Dialog, so
    // testFlag would take a tool window for a dialog.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Owned by the main window, so the desktop leaves it out of the task bar.
    QCOMPARE(frm_->parentWidget(), owner_.get());
    QCOMPARE(frm_->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    const QRect twips =
        testing::designedControl(QStringLiteral("frmCount"), QStringLiteral("frmCount")).twips;
    const QRect design = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    QCOMPARE(frm_->geometry(), design);
    // Minimum and maximum both equal to the design size are what makes the window fixed.
    QCOMPARE(frm_->minimumSize(), design.size());
    QCOMPARE(frm_->maximumSize(), design.size());
    // Shown, it stays there: a dialog is not centred over its owner.
    frm_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_));
    QCOMPARE(frm_->geometry(), design);
}

void FrmCountTest::controlsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("points"); // 0: the window's font
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("value"); // white, bordered
    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    // Caption and twips come from the designed layout; the caller states the rest. The row is
    // tagged with the control's name, and controlsAsDesigned finds the label by that same name.
    const auto row = [](const char* name, int alignment, double points, bool bold, bool value) {
        const testing::DesignedRow design =
            testing::designedControl(QStringLiteral("frmCount"), QString::fromLatin1(name));
        QTest::newRow(name) << design.name << design.caption << design.twips << alignment << points
                            << bold << value;
    };
    row("Label1(6)", centred, 12, true, false);
    row("Label1(0)", right, 15.75, false, true);
    row("Label1(9)", centred, 0, false, false);
    row("Label1(7)", centred, 12, true, false);
    row("Label1(1)", right, 15.75, false, true);
    row("Label1(5)", left, 0, false, false);
    row("Label1(2)", right, 9.75, false, true);
    row("Label1(10)", centred, 12, true, false);
    row("Label1(8)", right, 15.75, false, true);
    row("Label1(3)", centred, 0, false, false);
}

void FrmCountTest::controlsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(int, alignment);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, value);
    auto* label = frm_->findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(int(label->alignment()), alignment);
    // With 0 points the whole font must equal the window's, and the bold column is not looked at.
    if (points > 0) {
        QCOMPARE(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
    } else {
        QCOMPARE(label->font(), frm_->font());
    }
    QCOMPARE(label->autoFillBackground(), value);
    // Compared as two booleans, so a plain label with a box fails just as a value label without
    // one does.
    QCOMPARE(label->frameShape() == QFrame::Box, value);
    if (value) {
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

void FrmCountTest::controlsLieFrontToBackAsDesigned() {
    QStringList frontToBack;
    const QObjectList children = frm_->children();
    // Qt keeps sibling widgets in stacking order with the topmost last, so the list is walked
    // backwards. Children that are not widgets have no place in that order.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isWidgetType()) {
            frontToBack.append((*child)->objectName());
        }
    }
    const QStringList expected{"Command1",  "Label1(2)", "Label1(0)", "Label1(1)",
                               "Label1(3)", "Label1(5)", "Label1(6)", "Label1(7)",
                               "Label1(8)", "Label1(9)", "Label1(10)"};
    QCOMPARE(frontToBack, expected);
    QPushButton& ok = *frm_->controls().Command1;
    const testing::DesignedRow design =
        testing::designedControl(QStringLiteral("frmCount"), QStringLiteral("Command1"));
    QCOMPARE(ok.text(), design.caption);
    QCOMPARE(ok.geometry(), twipsRect(design.twips.x(), design.twips.y(), design.twips.width(),
                                      design.twips.height()));
    QCOMPARE(ok.font(), frm_->font());
}

void FrmCountTest::designedCentresHitTheirControlsAndCaptionsFit() {
    // Filled in before the checks, so the value labels are measured with figures of up to nine
    // digits.
    frm_->setFigures(QStringLiteral("123456789"), QStringLiteral("308641"), QStringLiteral("389"),
                     QStringLiteral("246913578"));
    frm_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_));
    QCOMPARE(testing::missedCentres(*frm_, *frm_).join(u','), QString());
    // Known, left as designed: in the fonts that stand in for ＭＳ Ｐゴシック these two captions
    // run a pixel or three past their designed boxes.
    QCOMPARE(testing::cutCaptions(*frm_).join(u','), QStringLiteral("Label1(5),Label1(3)"));
}

void FrmCountTest::onlyOkTakesTheFocus() {
    // findChildren goes through grandchildren too. The comparison works both ways: a label that
    // takes the focus fails, and so does an OK button that refuses it.
    for (QWidget* child : frm_->findChildren<QWidget*>()) {
        QCOMPARE(child->focusPolicy() != Qt::NoFocus, child == frm_->controls().Command1);
    }
    // QPushButton's own key handler clicks on Enter for a default or autoDefault button. With both
    // off, the Enter rows of keysOnOk do not rest on that.
    QVERIFY(!frm_->controls().Command1->isDefault());
    QVERIFY(!frm_->controls().Command1->autoDefault());
    frm_->show();
    // QApplication::focusWidget() is null until a window of the program is active, so exposure
    // alone would not do here.
    QVERIFY(QTest::qWaitForWindowActive(frm_));
    QCOMPARE(QApplication::focusWidget(), frm_->controls().Command1);
    QTest::keyClick(frm_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frm_->controls().Command1);
}

void FrmCountTest::keysOnOk_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("Esc beeps and leaves the window open") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space beeps, then presses OK") << int(Qt::Key_Space) << false;
    QTest::newRow("Enter beeps, then presses OK") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter beeps, then presses OK") << int(Qt::Key_Enter) << false;
    QTest::newRow("a letter beeps only") << int(Qt::Key_A) << true;
}

void FrmCountTest::keysOnOk() {
    QFETCH(int, key);
    QFETCH(bool, staysOpen);
    frm_->show();
    QVERIFY(QTest::qWaitForWindowActive(frm_));
    // keyClick sends a press and a release, and a button acts on Space at the release. The count
    // of 1 below therefore also rules out a beep for both halves of the stroke.
    QTest::keyClick(frm_->controls().Command1, Qt::Key(key));
    QCOMPARE(beeper_.beeps, 1);
    QCOMPARE(frm_->isVisible(), staysOpen);
}

// The modal loop ends on either way out; the answer tells a close from "ＯＫ".
void FrmCountTest::showModalReturnsWhenHiddenOrClosed() {
    bool sawModal = false;
    // Queued beforehand because showModal blocks: the timer fires inside its event loop, when the
    // window is already modal, and its click is what ends the loop.
    QTimer::singleShot(0, frm_, [&] {
        sawModal = QApplication::activeModalWidget() == frm_;
        frm_->controls().Command1->click();
    });
    // False is the answer for OK, true the one for a close.
    QVERIFY(!frm_->showModal());
    QVERIFY(sawModal);
    QVERIFY(!frm_->isVisible());

    // The same window runs a second time, so being hidden by OK must leave it fit to be shown
    // again.
    QTimer::singleShot(0, frm_, [&] { frm_->close(); });
    QVERIFY(frm_->showModal());
    QVERIFY(!frm_->isVisible());
}

QTEST_MAIN(FrmCountTest)
#include "frm_count_test.moc"
