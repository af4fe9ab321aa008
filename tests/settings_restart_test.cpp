/*
 * Runs the main window against a sorate.ini in a temporary folder and checks what a start takes
 * from it and what a close leaves in it. Most tests change the window in a first Run, close it,
 * and build a second Run on the same folder, which can know the values only through the store.
 * Others put values into the store or the file before the window loads. Sizes are compared in
 * twips and include the window frame.
 */
#include "detail_window/frm_count.h"
#include "main_window/form1.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/text_area/text_area.h"
#include "platform/geometry/twips.h"
#include "platform/geometry/window_state.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/settings_runs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace harunami;
using testing::Run;

namespace {

// Measures the window with its frame, as the stored size does, and converts whole pixels to twips,
// so the result is a multiple of the twips in one pixel.
QSize outerTwips(const QWidget& window) {
    const QSize outer = window.frameGeometry().size();
    return {pixelsToTwips(outer.width()), pixelsToTwips(outer.height())};
}

// Gives a shown window in normal state the outer size `twips`.
void setOuterTwips(QWidget& window, QSize twips) {
    // resize() takes the size without the frame, so the frame's share is taken off first. With 15
    // twips to a pixel and a frame 10 pixels wide, 9000 twips are 600 pixels outside and 590 go to
    // resize().
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())) - frame);
}

// Returns every checked item, not just the first, so a comparison with a list of one name also
// shows that the other two are unchecked.
QStringList checkedPaperItems(Form1& form) {
    QStringList checked;
    for (const char* name : {"mn_option_gen200", "mn_option_gen400", "mn_option_gen800"}) {
        if (testing::menuItem(form, QString::fromLatin1(name)).isChecked()) {
            checked << QString::fromLatin1(name);
        }
    }
    return checked;
}

} // namespace

// What the window holds at the first run, and what it gets back from the store at the next.
class SettingsRestartTest : public QObject {
    Q_OBJECT
private slots:
    void firstRunWithAnEmptyStore();
    void restartKeepsEveryValue();
    void handEditedFileIsRead();
    void maximizedIsStoredAs2AndOpensMaximized();
    void storedStateOpensThatWay_data();
    void storedStateOpensThatWay();
    void sheetSize800SurvivesARestart();
    void sizeOfNoWholePixelsSurvivesRestarts_data();
    void sizeOfNoWholePixelsSurvivesRestarts();

private:
    // Shared by all tests, so each takes a subfolder of its own, and data rows add their value to
    // its name; otherwise one test would start from the values another had stored.
    QTemporaryDir dir_;
};

void SettingsRestartTest::firstRunWithAnEmptyStore() {
    Run run(dir_.path() + QStringLiteral("/first"));
    // Where the centring alone puts the window: load centres first, then restores.
    run.form->winId();
    // The position is taken before start() and compared after it, which shows that restoring the
    // size leaves the top left corner where centring put it.
    centreOnScreen(*run.form);
    const QPoint centred = run.form->frameGeometry().topLeft();
    QVERIFY(run.start());

    QCOMPARE(run.form->chkSho().value(), CheckValue::Unchecked);
    QCOMPARE(run.form->chkAuto().value(), CheckValue::Checked);
    QCOMPARE(run.form->chkKai().value(), CheckValue::Checked);
    QCOMPARE(run.form->genkou(), 400);
    QCOMPARE(checkedPaperItems(*run.form), QStringList{"mn_option_gen400"});
    QCOMPARE(windowStateNumber(run.form->windowState()), 0);
    QCOMPARE(outerTwips(*run.form), QSize(8430, 6615));
    QCOMPARE(run.form->frameGeometry().topLeft(), centred);
    // Design value 1 restored as 1: no Click handling, so no count was made.
    QCOMPARE(run.services.pointer.busyCount, 0);
}

void SettingsRestartTest::restartKeepsEveryValue() {
    const QString folder = dir_.path() + QStringLiteral("/restart");
    {
        // The block ends the first run before the file is read and the second run starts on the
        // same folder.
        Run first(folder);
        QVERIFY(first.start());
        // Each value set from here on differs from its first-run default, so a value that was lost
        // and fell back to the default would show in the second run.
        first.form->chkSho().setValue(CheckValue::Checked);
        first.form->chkAuto().setValue(CheckValue::Unchecked);
        first.form->chkKai().setValue(CheckValue::Grayed);
        testing::menuItem(*first.form, QStringLiteral("mn_option_gen200")).trigger();
        setOuterTwips(*first.form, {9000, 7005});
        // A resize may reach the window only after some events, and closing earlier could store
        // the old size.
        QTRY_COMPARE(outerTwips(*first.form), QSize(9000, 7005));
        first.form->close();
    }
    // A writer finds the values as text in sorate.ini, section [harunami].
    QFile file(folder + QStringLiteral("/sorate.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(file.readAll());
    QVERIFY2(ini.startsWith(QStringLiteral("[harunami]")), qPrintable(ini));
    // Despite their names, form_x and form_y hold the width and the height. The grayed box is
    // stored as 2.
    for (const char* line : {"formstyle=0", "form_x=9000", "form_y=7005", "genkou=200", "shousai=1",
                             "AutoCount=0", "KaiSpace=2"}) {
        // The line end is part of the search, so that genkou=200 is not found in a longer number
        // such as genkou=2000.
        QVERIFY2(ini.contains(QString::fromLatin1(line) + QLatin1Char('\n')), line);
    }

    Run second(folder);
    QVERIFY(second.start());
    QCOMPARE(windowStateNumber(second.form->windowState()), 0);
    QCOMPARE(outerTwips(*second.form), QSize(9000, 7005));
    QCOMPARE(second.form->genkou(), 200);
    QCOMPARE(checkedPaperItems(*second.form), QStringList{"mn_option_gen200"});
    QCOMPARE(second.form->chkSho().value(), CheckValue::Checked);
    QCOMPARE(second.form->chkAuto().value(), CheckValue::Unchecked);
    QCOMPARE(second.form->chkKai().value(), CheckValue::Grayed);
}

// Blanks around "=" are the file's layout, not part of the value; quotes keep them.
void SettingsRestartTest::handEditedFileIsRead() {
    const QString folder = dir_.path() + QStringLiteral("/edited");
    // Opening a file for writing does not create its folder.
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/sorate.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The quoted value keeps its blank and is no valid number, so KaiSpace falls back to Checked;
    // read as a plain 0 it would give Unchecked. The blanks around 800 are dropped and the number
    // counts.
    file.write("[harunami]\r\ngenkou = 800\r\nKaiSpace=\" 0\"\r\nAutoCount=0\r\n");
    file.close();
    Run run(folder);
    QVERIFY(run.start());
    QCOMPARE(run.form->genkou(), 800);
    QCOMPARE(run.form->chkKai().value(), CheckValue::Checked);
    QCOMPARE(run.form->chkAuto().value(), CheckValue::Unchecked);
}

void SettingsRestartTest::maximizedIsStoredAs2AndOpensMaximized() {
    const QString folder = dir_.path() + QStringLiteral("/maximized");
    {
        Run first(folder);
        QVERIFY(first.start());
        // The normal size is set before maximizing, since it is the size that must be stored and
        // come back.
        setOuterTwips(*first.form, {9000, 7005});
        QTRY_COMPARE(outerTwips(*first.form), QSize(9000, 7005));
        first.form->showMaximized();
        QTRY_VERIFY(first.form->isMaximized());
        first.form->close();
        QCOMPARE(first.stored(kFormStyleKey), "2");
        // The size stored is the one the window comes back to, not the maximized one.
        QCOMPARE(first.stored(kFormWidthKey), "9000");
        QCOMPARE(first.stored(kFormHeightKey), "7005");
    }
    Run second(folder);
    QVERIFY(second.start());
    QTRY_VERIFY(second.form->isMaximized());
    QCOMPARE(second.form->frameGeometry().size(), second.form->screen()->geometry().size());
    // Leaving the maximized state shows that the stored size was restored along with it, not only
    // the state.
    second.form->showNormal();
    QTRY_COMPARE(outerTwips(*second.form), QSize(9000, 7005));
}

void SettingsRestartTest::storedStateOpensThatWay_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << "0";
    QTest::newRow("minimized") << "1";
    QTest::newRow("maximized") << "2";
}

void SettingsRestartTest::storedStateOpensThatWay() {
    QFETCH(QString, state);
    Run run(dir_.path() + QStringLiteral("/state") + state);
    QVERIFY(run.storeValue(kFormStyleKey, state));
    // The store is read before the window is shown, so it first appears in the stored state.
    run.form->load();
    run.form->show();
    QTRY_COMPARE(QString::number(windowStateNumber(run.form->windowState())), state);
    // Qt counts a minimized window as visible, so this holds for all three rows.
    QVERIFY(run.form->isVisible());
    run.form->close();
    QCOMPARE(run.stored(kFormStyleKey), state);
    // Never shown in normal state, the window still holds the default size for it.
    QCOMPARE(run.stored(kFormWidthKey), "8430");
    QCOMPARE(run.stored(kFormHeightKey), "6615");
}

void SettingsRestartTest::sheetSize800SurvivesARestart() {
    const QString folder = dir_.path() + QStringLiteral("/sheets");
    {
        Run first(folder);
        QVERIFY(first.start());
        testing::menuItem(*first.form, QStringLiteral("mn_option_gen800")).trigger();
        first.form->chkSho().setValue(CheckValue::Checked);
        first.form->close();
    }
    Run second(folder);
    QVERIFY(second.start());
    QCOMPARE(second.form->genkou(), 800);
    QCOMPARE(checkedPaperItems(*second.form), QStringList{"mn_option_gen800"});

    // 900 characters: one sheet of 800 and 100 left over.
    second.form->chkAuto().setValue(CheckValue::Unchecked);
    second.form->RichTextBox1().setText(QString(900, QChar(0x3042)));
    QString sheets;
    QString remainder;
    // Set before the click because the detail window is modal and click() returns only once it has
    // closed. The texts are copied while it is open, and the click on Command1 comes last.
    QTimer::singleShot(0, second.form.get(), [&] {
        auto* detail = second.form->findChild<FrmCount*>();
        QVERIFY(detail != nullptr);
        QTRY_VERIFY(detail->isVisible());
        sheets = detail->controls().Label1_1->text();
        remainder = detail->controls().Label1_2->text();
        detail->controls().Command1->click();
    });
    testing::button(*second.form, QStringLiteral("Command2")).click();
    // The sheet count is what proves the size: 900 characters leave 100 over with sheets of 200,
    // 400 or 800 alike, but make 4, 2 or 1 whole sheets.
    QCOMPARE(sheets, "1");
    QCOMPARE(remainder, "100");
}

void SettingsRestartTest::sizeOfNoWholePixelsSurvivesRestarts_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // At 15 twips to a pixel, 6990 is 466 pixels and 7005 is 467, so the rows cover every
    // remainder in between. The height, 1000 less, has a different remainder from the width in
    // each row.
    for (int twips = 6990; twips <= 7005; ++twips) {
        QTest::addRow("%d twips", twips) << twips << twips - 1000;
    }
}

// Started and closed three times without a resize, the window writes back what it read, even
// where that is not a whole number of pixels; a resize of one side writes that side's pixels.
void SettingsRestartTest::sizeOfNoWholePixelsSurvivesRestarts() {
    QFETCH(int, width);
    QFETCH(int, height);
    const QString folder = dir_.path() + QStringLiteral("/twips%1").arg(width);
    {
        // Only puts the size into the store; this run's window is never started.
        Run edited(folder);
        QVERIFY(edited.storeValue(kFormWidthKey, QString::number(width)));
        QVERIFY(edited.storeValue(kFormHeightKey, QString::number(height)));
    }
    for (int restart = 1; restart <= 3; ++restart) {
        Run run(folder);
        QVERIFY(run.start());
        // The window shows whole pixels, rounded down, while the store keeps the exact number: a
        // width of 7000 appears as 6990 and is still written as 7000. Writing back the shown size
        // would lose 10 twips at the first close.
        QCOMPARE(outerTwips(*run.form),
                 QSize(width - width % kTwipsPerPixel, height - height % kTwipsPerPixel));
        run.form->close();
        QCOMPARE(run.stored(kFormWidthKey), QString::number(width));
        QCOMPARE(run.stored(kFormHeightKey), QString::number(height));
    }
    Run resized(folder);
    QVERIFY(resized.start());
    // The next whole pixel above the shown width, so the resize is real in every row: both 6990
    // and 7000 lead to 7005.
    const int widerTwips = (width / kTwipsPerPixel + 1) * kTwipsPerPixel;
    setOuterTwips(*resized.form, {widerTwips, height});
    QTRY_COMPARE(outerTwips(*resized.form).width(), widerTwips);
    resized.form->close();
    QCOMPARE(resized.stored(kFormWidthKey), QString::number(widerTwips));
    // The height kept its pixels, so its exact twips must survive the change of width: 6001 stays
    // 6001, although 6000 is shown.
    QCOMPARE(resized.stored(kFormHeightKey), QString::number(height));
}

QTEST_MAIN(SettingsRestartTest)
#include "settings_restart_test.moc"
