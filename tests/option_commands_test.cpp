/*
 * Runs two option commands of the main window, the choice of a paper size and the choice of a
 * font, by triggering their menu items on a real Form1 built over test services. Each data row
 * gets fresh services and a fresh window, so nothing carries over. A test writes the stored
 * settings first, loads and shows the window through start, then triggers the item and compares
 * the window with the row's expected values. The settings have to be in the store before load
 * runs, since the window takes its starting state from there.
 */
#include "main_window/form1.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/text_area/text_area.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/detail_windows.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace harunami;

class OptionCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paperSize_data();
    void paperSize();
    void font_data();
    void font();

private:
    // Restores `genkou` and auto-count from the store, then shows the window.
    bool start(const QString& genkou, int autoCount);
    void store(const SettingsKey& key, const QString& value);

    // Declared before form_, so that plain member destruction, which runs in reverse order, also
    // ends the window before the services it was built from.
    std::unique_ptr<testing::TestServices> services_;
    std::unique_ptr<Form1> form_;
};

void OptionCommandsTest::init() {
    services_ = std::make_unique<testing::TestServices>();
    form_ = std::make_unique<Form1>(services_->services());
}

void OptionCommandsTest::cleanup() {
    // The window goes first, because it was built from the services.
    form_.reset();
    services_.reset();
}

void OptionCommandsTest::store(const SettingsKey& key, const QString& value) {
    // The value goes straight into the fake's map, under the path made of application, section and
    // key name, so the window notices nothing until it loads.
    services_->settings.values.insert(
        testing::FakeSettingsStore::path(kSettingsApplication, kSettingsSection,
                                         QString::fromLatin1(key.name)),
        value);
}

bool OptionCommandsTest::start(const QString& genkou, int autoCount) {
    store(kGenkouKey, genkou);
    store(kAutoCountKey, QString::number(autoCount));
    store(kShousaiKey, QStringLiteral("1")); // a switch must not open the detail window anyway
    form_->load();
    form_->show();
    // False if the window is not exposed in time; callers wrap start in QVERIFY, which ends the
    // test there.
    return QTest::qWaitForWindowExposed(form_.get());
}

void OptionCommandsTest::paperSize_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("autoCount");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("genkou");
    QTest::addColumn<bool>("recounts");
    QTest::newRow("nominal: 200 while 400 is checked")
        << "400" << 1 << "mn_option_gen200" << 200 << true;
    QTest::newRow("nominal: 800 while 200 is checked")
        << "200" << 1 << "mn_option_gen800" << 800 << true;
    QTest::newRow("auto-count off: switched, not counted")
        << "400" << 0 << "mn_option_gen800" << 800 << false;
    QTest::newRow("the checked item again: nothing at all")
        << "400" << 1 << "mn_option_gen400" << 400 << false;
    // 300 belongs to none of the three items, so choosing 400 is a real change and leads to a
    // count.
    QTest::newRow("stored size of no item: any item checks itself")
        << "300" << 1 << "mn_option_gen400" << 400 << true;
}

void OptionCommandsTest::paperSize() {
    QFETCH(QString, stored);
    QFETCH(int, autoCount);
    QFETCH(QString, chosen);
    QFETCH(int, genkou);
    QFETCH(bool, recounts);
    QVERIFY(start(stored, autoCount));
    // Auto-count is off while the text goes in, so that the text alone causes no count. The rows
    // that expect the label to stay at 0 depend on this.
    form_->chkAuto().setValue(CheckValue::Unchecked);
    form_->RichTextBox1().setText(QStringLiteral("あい う"));
    form_->chkAuto().setValue(checkValueOfNumber(autoCount));
    // Read after the setup, so that the difference below holds only what the menu item caused.
    const int busyBefore = services_->pointer.busyCount;
    // With this box checked, a detail window opened by the switch would appear in the list, which
    // must be empty at the end.
    form_->chkSho().setValue(CheckValue::Checked);

    const QStringList detailWindows =
        testing::detailWindowsDuring([&] { testing::menuItem(*form_, chosen).trigger(); });

    QCOMPARE(form_->genkou(), genkou);
    // Looks at all three items: the chosen one must be checked and the other two must have lost
    // their mark.
    for (const char* name : {"mn_option_gen200", "mn_option_gen400", "mn_option_gen800"}) {
        QCOMPARE(testing::menuItem(*form_, QString::fromLatin1(name)).isChecked(),
                 chosen == QLatin1String(name));
    }
    // A recount is one busy phase, and a depth of 0 shows that it was also ended.
    QCOMPARE(services_->pointer.busyCount - busyBefore, recounts ? 1 : 0);
    QCOMPARE(services_->pointer.depth, 0);
    // The text has four characters with its space, and the expected count is 3: the space is left
    // out.
    QCOMPARE(form_->countLabel().text(), recounts ? QStringLiteral("3") : QStringLiteral("0"));
    QCOMPARE(detailWindows, QStringList());
}

void OptionCommandsTest::font_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("faceTaken");
    QTest::addColumn<bool>("restTaken");
    QTest::addColumn<bool>("laidOut");
    QTest::newRow("nominal: face, size, bold and italic") << false << 14.5 << true << true << true;
    QTest::newRow("cancelled: font and layout stay") << true << 14.5 << false << false << false;
    // The face is set before the size is looked at. With 0 points the size, bold and italic keep
    // their old values, but the layout is still done.
    QTest::newRow("a size of 0 ends the steps after the face")
        << false << 0.0 << true << false << true;
}

void OptionCommandsTest::font() {
    QFETCH(bool, cancelled);
    QFETCH(double, points);
    QFETCH(bool, faceTaken);
    QFETCH(bool, restTaken);
    QFETCH(bool, laidOut);
    QVERIFY(start(QStringLiteral("400"), 1));
    TextArea& area = form_->RichTextBox1();
    area.setText(QStringLiteral("本文\r\n二行目"));
    const QFont before = area.font();
    const QRect laidOutGeometry = area.geometry();
    // Out of place, so that only a new layout brings it back.
    area.resize(10, 10);
    // In the cancelled row no answer is set, and the fake dialog then gives back no choice.
    if (!cancelled) {
        services_->fontDialog.answer = FontChoice{QStringLiteral("IPAGothic"), points, true, true};
    }

    testing::menuItem(*form_, QStringLiteral("mn_option_font")).trigger();

    QCOMPARE(services_->fontDialog.opened, 1);
    const QFont after = area.font();
    QCOMPARE(after.family(), faceTaken ? QStringLiteral("IPAGothic") : before.family());
    QCOMPARE(after.pointSizeF(), restTaken ? points : before.pointSizeF());
    // The answer asks for bold and italic, so rows that take the rest expect true and the others
    // the old value.
    QCOMPARE(after.bold(), restTaken || before.bold());
    QCOMPARE(after.italic(), restTaken || before.italic());
    // One font for the whole text: no part of the document carries a font of its own.
    QCOMPARE(area.document()->defaultFont(), after);
    // Without a new layout the area keeps its position and the 10 by 10 size given above.
    QCOMPARE(area.geometry(), laidOut ? laidOutGeometry : QRect(area.pos(), QSize(10, 10)));
}

QTEST_MAIN(OptionCommandsTest)
#include "option_commands_test.moc"
