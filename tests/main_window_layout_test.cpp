/*
 * Tests the main form's static design and its resize behaviour against designed values. Each test
 * gets a freshly built form on fake services, made before it runs and destroyed afterwards, so no
 * window state passes from one test to the next. Positions and sizes are designed in twips and
 * converted to pixels before comparing, partly from a table of designed rows and partly from
 * figures written here. Several tests read the form as constructed, while others show it first,
 * because focus, centring and resizing need a real window.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/fonts.h"
#include "tests/support/designed_layout.h"
#include "tests/support/test_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTest>

using namespace harunami;

class MainWindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function, and around each data row of the
    // data-driven ones, so every row starts with a new form.
    void init();
    void cleanup();
    void controlsSitAtTheirDesignedPlaces_data();
    void controlsSitAtTheirDesignedPlaces();
    void designedCentresHitTheirControls();
    void captionsFitTheirControls();
    void tabOrderFollowsTabIndexes();
    void frontToBackOrder();
    void fontsAndLooks();
    void menuTree();
    void ctrlOIsNobodysShortcut();
    void windowOpensCentredWithItsDesignedClientArea();
    void resizeRule_data();
    void resizeRule();
    void minimizedLeavesTheTextAreaUntouched();

private:
    // Both objects are owned by the fixture and are valid only between init and cleanup.
    testing::TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
};

void MainWindowLayoutTest::init() {
    services_ = new testing::TestServices;
    // The form is built on the services object, so that object has to exist first and outlive the
    // form; cleanup deletes them in the opposite order.
    form_ = new Form1(services_->services());
}

void MainWindowLayoutTest::cleanup() {
    delete form_;
    delete services_;
}

// Qt Test runs a _data function before init for its rows, so it must fill the table without
// touching form_.
void MainWindowLayoutTest::controlsSitAtTheirDesignedPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    for (const testing::DesignedRow& row : testing::designedLayout(QStringLiteral("Form1"))) {
        // The text area's place follows the resize rule, checked below.
        if (row.container == QLatin1String("client") && row.name != QLatin1String("RichTextBox1")) {
            QTest::newRow(qPrintable(row.name)) << row.name << row.caption << row.twips;
        }
    }
}

void MainWindowLayoutTest::controlsSitAtTheirDesignedPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    auto* widget = form_->clientArea().findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    // geometry() is relative to the parent widget, which is why the table keeps only rows whose
    // container is the client area.
    QCOMPARE(widget->geometry(),
             twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
    // Stays empty for a widget that is none of these three kinds, so such a row passes only if its
    // designed caption is empty too.
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        text = label->text();
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        text = frame->title();
    }
    QCOMPARE(text, caption);
}

// A click at the middle of each control's designed place reaches that control, and every
// caption fits its control.
void MainWindowLayoutTest::designedCentresHitTheirControls() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // Joining the misses into one string and comparing it with an empty one makes a failure print
    // what was missed, not just that something was.
    QCOMPARE(testing::missedCentres(*form_, form_->clientArea()).join(u','), QString());
}

void MainWindowLayoutTest::captionsFitTheirControls() {
    QCOMPARE(testing::cutCaptions(form_->clientArea()).join(u','), QString());
}

void MainWindowLayoutTest::tabOrderFollowsTabIndexes() {
    form_->show();
    // Waits for activation, not mere exposure: focusWidget() is null while no window of the
    // application has the focus.
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2"));
    // The order after the starting control Command2, which is checked above and so is not repeated
    // in the list.
    const QStringList expected{"Command1", "chkSho", "Command4",    "Command3",
                               "chkAuto",  "chkKai", "RichTextBox1"};
    for (const QString& name : expected) {
        QWidget* current = QApplication::focusWidget();
        // The text area takes Tab as text, so step with the focus chain itself.
        current->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        QWidget* next = current->nextInFocusChain();
        // The chain is a ring that also links widgets Tab would pass over, such as those without a
        // focus policy or hidden ones. They are skipped here so that only real stops are compared.
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisibleTo(form_)) {
            next = next->nextInFocusChain();
        }
        QCOMPARE(next->objectName(), name);
        next->setFocus(Qt::TabFocusReason);
    }
}

void MainWindowLayoutTest::frontToBackOrder() {
    // Children are stacked back to front; the designed order lists them front to back.
    QStringList stacked;
    // children() also returns objects that are not widgets, such as a layout, and unnamed helpers;
    // both are left out. Prepending turns the back-to-front order round, so the last child ends up
    // first in the list.
    for (QObject* child : form_->clientArea().children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty()) {
            stacked.prepend(child->objectName());
        }
    }
    const QStringList expected{"Command3",     "Command4",  "chkKai",    "chkSho",
                               "Command1",     "Command2",  "Frame1(0)", "chkAuto",
                               "RichTextBox1", "Label1(9)", "Label1(6)", "Label1(0)"};
    QCOMPARE(stacked, expected);
}

void MainWindowLayoutTest::fontsAndLooks() {
    const auto font = [this](const char* name) {
        return form_->clientArea().findChild<QWidget*>(QString::fromLatin1(name))->font();
    };
    QCOMPARE(font("Command3").pointSizeF(), 8.25);
    QCOMPARE(font("Frame1(0)").pointSizeF(), 9.75);
    QVERIFY(font("Frame1(0)").bold());
    QCOMPARE(font("Label1(6)").pointSizeF(), 12.0);
    QVERIFY(font("Label1(6)").bold());
    QCOMPARE(font("Label1(0)").pointSizeF(), 15.75);
    QVERIFY(!font("Label1(0)").bold());
    QCOMPARE(font("Label1(0)").family(), kMsPGothic);
    // Command2 stands for the controls that have no font of their own and take the form's.
    QCOMPARE(font("Command2"), form_->font());

    QLabel& count = form_->countLabel();
    QVERIFY(count.alignment().testFlag(Qt::AlignRight));
    QVERIFY(count.autoFillBackground());
    QCOMPARE(count.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(count.frameShape() != QFrame::NoFrame);
    auto* heading = form_->clientArea().findChild<QLabel*>(QStringLiteral("Label1(6)"));
    QVERIFY(heading->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(!heading->autoFillBackground());

    // load() has not been called in this test, so the three boxes must be checked from
    // construction on.
    for (CheckBox* box : {&form_->chkKai(), &form_->chkSho(), &form_->chkAuto()}) {
        QCOMPARE(box->value(), CheckValue::Checked);
    }
    QCOMPARE(form_->windowTitle(), QStringLiteral("文字数カウンターはるなみ"));
}

void MainWindowLayoutTest::menuTree() {
    QStringList tree;
    // A std::function rather than auto, because the lambda has to call itself for submenus.
    const std::function<void(QMenu*, int)> walk = [&](QMenu* menu, int depth) {
        for (QAction* action : menu->actions()) {
            // One space per level: entries directly under a top menu get one, those of a submenu
            // two, as with mn_option_gen200.
            const QString indent(depth, QLatin1Char(' '));
            if (action->menu() != nullptr) {
                tree << indent + action->menu()->objectName() + QLatin1Char('=') + action->text();
                walk(action->menu(), depth + 1);
            } else {
                // Every leaf ends with a space and its shortcut, so one without a shortcut keeps
                // the trailing space, as in " mn_file_save=保存(&A) ". Submenu lines have no such
                // space. A separator shows "-" for its text.
                tree << indent + action->objectName() + QLatin1Char('=') +
                            (action->isSeparator() ? QStringLiteral("-") : action->text()) +
                            QLatin1Char(' ') + action->shortcut().toString();
            }
        }
    };
    for (QAction* top : form_->menuBar()->actions()) {
        // Each entry of the menu bar must open a menu, since its menu() is used without a check.
        tree << top->menu()->objectName() + QLatin1Char('=') + top->text();
        walk(top->menu(), 1);
    }
    const QStringList expected{
        "mn_file=ファイル(&F)",
        " mn_file_open=開く(&O) Ctrl+N",
        " mn_file_uwagaki=上書き保存(&S) Ctrl+S",
        " mn_file_save=保存(&A) ",
        " mn_separate=- ",
        " mn_file_quite=終了(&X) Ctrl+Q",
        "mn_edit=編集(&E)",
        " mn_edit_sentaku=選択部分のカウント(&S) Ctrl+D",
        " mn_sep=- ",
        " mn_edit_cut=切り取り(&T) ",
        " mn_edit_copy=コピー(&C) ",
        " mn_edit_paste=張り付け(&P) ",
        " mn_edit_del=削除(&D) ",
        " mn_edit_se=- ",
        " mn_edit_all=すべて選択(&A) ",
        " mn_edit_clear=オールクリアー(&L) ",
        "mn_option=設定(&O)",
        " mn_option_font=フォント(&F) ",
        " mn_option_gen=原稿用紙(&G)",
        "  mn_option_gen200=200字詰め ",
        "  mn_option_gen400=400字詰め ",
        "  mn_option_gen800=800字詰め ",
        "mn_help=ヘルプ(&H)",
        " mn_help_about=about(&A) ",
    };
    QCOMPARE(tree, expected);
}

void MainWindowLayoutTest::ctrlOIsNobodysShortcut() {
    const QKeySequence ctrlO(QStringLiteral("Ctrl+O"));
    for (QAction* action : form_->findChildren<QAction*>()) {
        QVERIFY2(action->shortcut() != ctrlO, qPrintable(action->objectName()));
    }
    // A key can be bound through a free-standing QShortcut as well as through an action, so both
    // kinds are searched.
    for (QShortcut* shortcut : form_->findChildren<QShortcut*>()) {
        QVERIFY(shortcut->key() != ctrlO);
    }
}

void MainWindowLayoutTest::windowOpensCentredWithItsDesignedClientArea() {
    // Creates the native window without showing it, and the next line runs the pending layout at
    // once, so that the client area already has its size when it is measured.
    form_->winId();
    form_->layout()->activate();
    const QRect client =
        testing::designedControl(QStringLiteral("Form1"), QStringLiteral("Form1")).twips;
    QCOMPARE(form_->clientArea().size(),
             QSize(twipsToPixels(client.width()), twipsToPixels(client.height())));
    // Taken before load(), because the window may have another size afterwards while its corner
    // still follows from this one.
    const QSize designedOuter = form_->frameGeometry().size();
    form_->load();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // Centred for the designed size; the restored size that follows keeps that corner.
    const QRect screen = form_->screen()->geometry();
    const QPoint corner = form_->frameGeometry().topLeft();
    // One pixel of tolerance absorbs the rounding of the halved difference.
    QVERIFY(std::abs(corner.x() - (screen.width() - designedOuter.width()) / 2) <= 1);
    QVERIFY(std::abs(corner.y() - (screen.height() - designedOuter.height()) / 2) <= 1);
    // The text area fills the client width down to 120 twips above the bottom.
    const QSize clientSize = form_->clientArea().size();
    // The top is at 1080 twips and 120 stay free below, so the height is the client height less
    // 1200.
    QCOMPARE(form_->RichTextBox1().geometry(), QRect(0, twipsToPixels(1080), clientSize.width(),
                                                     clientSize.height() - twipsToPixels(1200)));
}

void MainWindowLayoutTest::resizeRule_data() {
    QTest::addColumn<int>("clientHeightTwips");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("heightTwips");
    // The visible rows follow height = client height - 1200: 6000 gives 4800 and 1200 gives 0. At
    // 900 the result would be negative, so the area is hidden and keeps the 4800 it had from the
    // 6000 step in resizeRule.
    QTest::newRow("nominal: tall window") << 6000 << true << 4800;
    QTest::newRow("exactly 1200 gives a visible area of height 0") << 1200 << true << 0;
    QTest::newRow("below 1200 hides it with its previous size") << 900 << false << 4800;
}

void MainWindowLayoutTest::resizeRule() {
    QFETCH(int, clientHeightTwips);
    QFETCH(bool, visible);
    QFETCH(int, heightTwips);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // What the form needs beyond its client area; adding it to each resize makes the client area
    // come out at the wanted height.
    const int menuHeight = form_->height() - form_->clientArea().height();
    // Every row starts from 6000 twips, which gives the hidden case a known previous height.
    form_->resize(twipsToPixels(9000), twipsToPixels(6000) + menuHeight);
    // The window system may deliver a resize later, so the check is retried until the new height
    // arrives.
    QTRY_COMPARE(form_->clientArea().height(), twipsToPixels(6000));
    form_->resize(twipsToPixels(9000), twipsToPixels(clientHeightTwips) + menuHeight);
    QTRY_COMPARE(form_->clientArea().height(), twipsToPixels(clientHeightTwips));
    TextArea& area = form_->RichTextBox1();
    // A visible area of height 0 still counts as visible, which tells the 1200 row from the 900
    // one.
    QCOMPARE(area.isVisible(), visible);
    QCOMPARE(area.height(), twipsToPixels(heightTwips));
    QCOMPARE(area.pos(), QPoint(0, twipsToPixels(1080)));

    // Enlarging again brings it back at full width.
    form_->resize(twipsToPixels(10000), twipsToPixels(7000) + menuHeight);
    QTRY_VERIFY(area.isVisible());
    QCOMPARE(area.width(), form_->clientArea().width());
    QCOMPARE(area.height(), form_->clientArea().height() - twipsToPixels(1200));
}

void MainWindowLayoutTest::minimizedLeavesTheTextAreaUntouched() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    const QRect before = form_->RichTextBox1().geometry();
    form_->setWindowState(Qt::WindowMinimized);
    // Called directly, so the rule surely runs in the minimized state without waiting for a resize
    // event.
    form_->applyResizeRule();
    QCOMPARE(form_->RichTextBox1().geometry(), before);
    // isVisibleTo asks whether the area would show if the form did, so the answer does not depend
    // on the form's own state.
    QVERIFY(form_->RichTextBox1().isVisibleTo(form_));
}

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
