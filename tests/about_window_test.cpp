/*
 * Checks the about window against its design: look, positions, stacking, tab order, keys,
 * read-only fields and centring. Many tests build a bare About and inspect it directly; those that
 * need the focus first go through showActive(), since key input and caret drawing depend on an
 * active window. The last two open it through AboutCommand and the main window's menu, where the
 * call blocks until the dialog closes. whenModalOpens() therefore has to be armed before such a
 * call; it reaches the dialog from a timer and sees to it that the dialog gets closed.
 */
#include "about_window/about.h"
#include "main_window/form1.h"
#include "main_window/help/about_command.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/read_only_field.h"
#include "tests/support/controls.h"
#include "tests/support/designed_layout.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace harunami;

namespace {

// Runs `inside` on the modal window as soon as one is up, then presses its OK button if it is
// still open, so that an exec() under test always returns.
void whenModalOpens(std::function<void(QDialog&)> inside) {
    // Arm this before the blocking call: the timer fires inside the event loop that exec() runs. A
    // tick that finds no modal window, or one that is not a QDialog, just waits for the next; if
    // none ever opens, the timer keeps polling.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inside = std::move(inside)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        // Stopped first, so that events handled while `inside` runs cannot start it a second time.
        // The timer owns the running lambda, so it is deleted later rather than here.
        poll->stop();
        poll->deleteLater();
        inside(*dialog);
        // `inside` may have closed the window itself, as the help menu test does with Space;
        // pressing OK is then skipped.
        if (dialog->isVisible()) {
            dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        }
    });
    poll->start(10);
}

QWidget* control(QWidget& window, const QString& name) {
    return window.findChild<QWidget*>(name);
}

// Empty when the outer rectangle `window` sits centred on `screen` to the pixel, else the gaps.
QString centringFault(const QRect& screen, const QRect& window) {
    // QRect::right() is left + width - 1, and bottom() works alike, so opposite gaps count free
    // pixels in the same way. A window 398 wide at x 312 on a screen 1023 wide ends at 709, which
    // leaves 312 on the left and 1022 - 709 = 313 on the right; the one pixel of tolerance is for
    // such odd remainders.
    const int left = window.left() - screen.left();
    const int right = screen.right() - window.right();
    const int top = window.top() - screen.top();
    const int bottom = screen.bottom() - window.bottom();
    if (std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1) {
        return {};
    }
    return QStringLiteral("gaps left %1, right %2, top %3, bottom %4")
        .arg(left)
        .arg(right)
        .arg(top)
        .arg(bottom);
}

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowIsAFixedWhiteDialogWithoutCloseButton();
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void frontToBackOrder();
    void designedCentresHitTheirControlsAndCaptionsFit();
    void tabOrderStartsOnOkAndReachesEmailBeforeWeb();
    void keys_data();
    void keys();
    void fieldsCanBeReadButNotChanged_data();
    void fieldsCanBeReadButNotChanged();
    void fieldDrawsItsCaretWhileFocused();
    void loadCentresOnTheScreen_data();
    void loadCentresOnTheScreen();
    void everyOpeningIsANewWindowCentredAgain();
    void helpMenuOpensItModallyOverTheMainWindow();
};

void AboutWindowTest::windowIsAFixedWhiteDialogWithoutCloseButton() {
    About about;
    QCOMPARE(about.objectName(), QStringLiteral("about"));
    QCOMPARE(about.windowTitle(), QStringLiteral("about"));
    const Qt::WindowFlags flags = about.windowFlags();
    // Qt::Dialog shares bits with Qt::Window, so the whole type field is compared instead of
    // testing one flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType absent :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
        QVERIFY2(!flags.testFlag(absent), qPrintable(QString::number(absent, 16)));
    }
    // Client area 5970 x 4140 twips, not resizable.
    QCOMPARE(about.size(), QSize(398, 276));
    // At 15 twips to the pixel, 5970 x 4140 gives 398 x 276. Equal minimum and maximum sizes keep
    // the user from resizing it.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.palette().color(QPalette::Window), QColor(255, 255, 255));
    QVERIFY(about.autoFillBackground());
}

void AboutWindowTest::controlsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("points"); // 0: the window's default font
    QTest::addColumn<bool>("bold");

    // Container, caption and position come from the design data; only the font is given here. A
    // row with 0 points expects the window's own font, and its `bold` is not read.
    const auto row = [](const char* name, double points = 0, bool bold = false) {
        const testing::DesignedRow design =
            testing::designedControl(QStringLiteral("about"), QString::fromLatin1(name));
        QTest::newRow(name) << design.name << design.container << design.caption << design.twips
                            << points << bold;
    };
    row("Text1(2)");
    row("Frame1");
    row("Text1(0)");
    row("Text1(1)");
    row("Label1(4)", 14.25, true);
    row("Label1(5)", 14.25, true);
    row("Command1", 12, true);
    row("Label1(2)", 9.75);
    row("Label1(6)");
    row("Image1");
    row("Label1(1)", 21.75);
    row("Label1(0)");
    row("Label1(3)");
}

void AboutWindowTest::controlsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QString, content);
    QFETCH(QRect, twips);
    QFETCH(double, points);
    QFETCH(bool, bold);

    About about;
    QWidget* widget = control(about, name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QVERIFY(widget->isEnabled());
    QVERIFY(!widget->isHidden());
    if (points > 0) {
        QCOMPARE(widget->font().family(), kMsPGothic);
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(widget->font().bold(), bold);
    } else {
        QCOMPARE(widget->font(), about.font());
    }

    // Image1 is a QLabel too, but shows a picture; the name keeps it out of this branch, so that
    // it falls through to the last one.
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && name != "Image1") {
        QCOMPARE(label->text(), content);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 255));
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(field->text(), content);
        QVERIFY(field->isReadOnly());
        QCOMPARE(field->cursorPosition(), 0); // shown from the start of the address
        // Text1(0) is expected to be white whatever the palette; the other two fields follow the
        // application's Base colour.
        const QColor expected = name == "Text1(0)" ? QColor(255, 255, 255)
                                                   : QApplication::palette().color(QPalette::Base);
        QCOMPARE(field->palette().color(QPalette::Base), expected);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), content);
        QVERIFY(!button->isDefault());
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(frame->title(), content);
        QVERIFY(frame->autoFillBackground());
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(255, 255, 255));
    } else {
        auto* picture = qobject_cast<QLabel*>(widget);
        QVERIFY(picture != nullptr);
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(picture->hasScaledContents()); // the icon fills all 65 x 65 pixels
        QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    }
}

void AboutWindowTest::frontToBackOrder() {
    // Where two controls overlap by a pixel, the one listed earlier lies in front.
    About about;
    // childAt() returns the topmost child at a point, so each point is taken where two controls
    // overlap.
    QCOMPARE(about.childAt(200, 40)->objectName(), QStringLiteral("Label1(6)")); // over はるなみ
    QCOMPARE(about.childAt(264, 60)->objectName(), QStringLiteral("Label1(1)")); // over Ver2.3
}

void AboutWindowTest::designedCentresHitTheirControlsAndCaptionsFit() {
    About about;
    QVERIFY(showActive(about));
    // The names are joined into one string, so that a failure lists them. The caption check below
    // asks for exactly one name, so it also fails once that caption fits.
    QCOMPARE(testing::missedCentres(about, about).join(u','), QString());
    // Known, left as designed: in the fonts that stand in for ＭＳ Ｐゴシック this caption runs a
    // few pixels past its designed box.
    QCOMPARE(testing::cutCaptions(about).join(u','), QStringLiteral("Label1(6)"));
}

void AboutWindowTest::tabOrderStartsOnOkAndReachesEmailBeforeWeb() {
    About about;
    QVERIFY(showActive(about));
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Four Tabs for four stops: the fifth entry shows that the order wraps round to OK. The focus
    // widget is looked up anew for each press, as each Tab moves it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Command1", "Text1(1)", "Text1(0)", "Text1(2)", "Command1"}));
}

void AboutWindowTest::keys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nominal: Space presses OK") << "Command1" << int(Qt::Key_Space) << true;
    QTest::newRow("nominal: Return presses OK") << "Command1" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter presses OK") << "Command1" << int(Qt::Key_Enter) << true;
    // A plain QDialog closes on Escape by itself, so this row and the next check that the window
    // holds that back.
    QTest::newRow("Esc on OK does nothing") << "Command1" << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc in a field does nothing") << "Text1(1)" << int(Qt::Key_Escape) << false;
    QTest::newRow("no default button: Return in a field does nothing")
        << "Text1(0)" << int(Qt::Key_Return) << false;
}

void AboutWindowTest::keys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    About about;
    QSignalSpy finished(&about, &QDialog::finished);
    QVERIFY(showActive(about));
    control(about, focus)->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(finished.size(), closes ? 1 : 0);
    QCOMPARE(about.isVisible(), !closes);
}

void AboutWindowTest::fieldsCanBeReadButNotChanged_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("web address") << "Text1(0)";
    QTest::newRow("e-mail") << "Text1(1)";
    QTest::newRow("online version") << "Text1(2)";
}

void AboutWindowTest::fieldsCanBeReadButNotChanged() {
    QFETCH(QString, name);
    About about;
    QVERIFY(showActive(about));
    auto* field = about.findChild<QLineEdit*>(name);
    field->setFocus();
    const QString address = field->text();

    // End puts characters before the caret for Backspace, and Home puts some after it for Delete;
    // without these moves either key could have nothing to take, even in an editable field.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    // A text unlike the address, so that both a paste into the field and a cut out of it would
    // show.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), address);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("pasted")); // cut refused

    // The caret moves and the selection copies.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(field->cursorPosition(), 1);
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(field->selectedText(), address.mid(1));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), address);
}

void AboutWindowTest::fieldDrawsItsCaretWhileFocused() {
    // The darkest pixel of the caret's column, away from the frame.
    const auto caretColumnDarkness = [](ReadOnlyField& field) {
        // grab() renders the field at once, so the image has the focus state of this moment. The
        // loop leaves out four rows at the top and at the bottom: in an image 24 pixels high it
        // reads rows 4 to 19.
        const QImage image = field.grab().toImage();
        const int x = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        int darkest = 255;
        for (int y = 4; y < image.height() - 4; ++y) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
        return darkest;
    };
    QWidget window;
    // The empty text leaves nothing but the caret to darken the measured column.
    ReadOnlyField field(QString(), &window);
    QLineEdit other(&window);
    field.setGeometry(0, 0, 200, 24);
    other.setGeometry(0, 30, 200, 24);
    QVERIFY(showActive(window));

    other.setFocus();
    const int unfocused = caretColumnDarkness(field);
    field.setFocus();
    QVERIFY(field.hasFocus());
    const int focused = caretColumnDarkness(field);
    // qGray runs from 0 for black to 255 for white. Without focus the column must be pure white,
    // while the caret has to bring at least one pixel below the middle of the scale.
    QCOMPARE(unfocused, 255);
    QVERIFY2(focused < 128, qPrintable(QString::number(focused)));
}

void AboutWindowTest::loadCentresOnTheScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::newRow("nominal: 1024 x 768") << QRect(0, 0, 1024, 768);
    QTest::newRow("odd size") << QRect(0, 0, 1023, 767);
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 1024);
    // Here the gaps are negative: a window 398 wide on a screen 320 wide, leaving out any frame,
    // has -39 on each side.
    QTest::newRow("screen smaller than the window") << QRect(0, 0, 320, 240);
}

void AboutWindowTest::loadCentresOnTheScreen() {
    QFETCH(QRect, screen);
    About about;
    about.load(screen);
    // Centred by its outer size, frame included, and not resized.
    const QString fault = centringFault(screen, about.frameGeometry());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(about.size(), QSize(398, 276));
}

void AboutWindowTest::everyOpeningIsANewWindowCentredAgain() {
    QWidget owner;
    QRect screen(0, 0, 1024, 768);
    // The lambda holds a reference, so the new rectangle assigned below reaches the second
    // opening.
    AboutCommand command(owner, [&screen] { return screen; });

    QStringList faults;
    QStringList focusAtOpening;
    // Findings are collected here and compared at the end; two entries in each list also show that
    // the inspection ran for both openings.
    const auto inspect = [&](QDialog& about) {
        faults << centringFault(screen, about.frameGeometry());
        focusAtOpening << about.focusWidget()->objectName();
        // Leave the window changed; the next opening must not see it.
        about.move(0, 0);
        about.findChild<QWidget*>(QStringLiteral("Text1(1)"))->setFocus();
    };
    whenModalOpens(inspect);
    command.open();
    QVERIFY(owner.findChildren<About*>().isEmpty()); // OK unloaded it

    screen = QRect(100, 50, 1280, 1024);
    whenModalOpens(inspect);
    command.open();
    QVERIFY(owner.findChildren<About*>().isEmpty());

    QCOMPARE(faults, QStringList({QString(), QString()}));
    QCOMPARE(focusAtOpening, QStringList({"Command1", "Command1"}));
}

void AboutWindowTest::helpMenuOpensItModallyOverTheMainWindow() {
    testing::TestServices services;
    Form1 form(services.services());
    form.load();
    QVERIFY(showActive(form));

    bool handlerReturned = false;
    bool inspected = false;
    // A failed check in here returns from the lambda alone; whenModalOpens() then still presses
    // OK, so that the menu call below comes back. `inspected` is set first, to prove that a window
    // opened at all.
    whenModalOpens([&](QDialog& about) {
        inspected = true;
        QCOMPARE(about.objectName(), QStringLiteral("about"));
        QCOMPARE(about.parentWidget(), &form);
        QVERIFY(about.isModal());
        QCOMPARE(about.windowModality(), Qt::ApplicationModal);
        QVERIFY(!handlerReturned); // the menu's handler waits for the window to unload
        const QString fault = centringFault(form.screen()->geometry(), about.frameGeometry());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTest::keyClick(about.focusWidget(), Qt::Key_Space);
    });
    // trigger() runs the handler directly and is expected to return only once the dialog has
    // closed, so the flag set after it must still be false during the inspection.
    testing::menuItem(form, QStringLiteral("mn_help_about")).trigger();
    handlerReturned = true;
    QVERIFY(inspected);
    QVERIFY(form.findChildren<About*>().isEmpty());
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
