/*
 * Drives the main window on fake services through Ctrl+Q, the close box, the end of the session
 * and a store that fails, and compares what reached the store. Each test builds its own FakeRun,
 * starts it, changes a control or the store, ends the window and then reads what the fake store
 * recorded, so no state passes between tests. Comparing the list of written keys together with the
 * number of writes catches a missing, repeated or misplaced key as well as a second save.
 */
#include "detail_window/frm_count.h"
#include "main_window/form1.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/settings/settings_lifecycle.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/settings_runs.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace harunami;
using testing::FakeRun;

namespace {

QStringList allKeysInOrder() {
    QStringList keys;
    for (const SettingsKey& key : kSettingsKeys) {
        keys << QString::fromLatin1(key.name);
    }
    return keys;
}

} // namespace

// The ways the program ends, and what each of them writes to the store.
class SettingsOnExitTest : public QObject {
    Q_OBJECT
private slots:
    void quitAsksFirst_data();
    void quitAsksFirst();
    void closeBoxWritesWithoutAsking();
    void sessionEndWritesOnceAndEndsEveryWindow();
    void storeThatFailsIsTriedAgainAndNeverStopsTheEnd();
};

void SettingsOnExitTest::quitAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Cancel changes nothing") << kAnswerCancel << false;
    QTest::newRow("OK stores and ends") << kAnswerOk << true;
}

void SettingsOnExitTest::quitAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, ends);
    FakeRun run;
    QVERIFY(run.start());
    run.form.chkAuto().setValue(CheckValue::Unchecked);
    // The question is answered inside keyClick, so its answer has to be in place before the key is
    // sent.
    run.services.messages.answers = {answer};
    QTest::keyClick(&run.form, Qt::Key_Q, Qt::ControlModifier);

    // The count comes first because first() needs a list that is not empty.
    QCOMPARE(run.services.messages.shown.size(), 1);
    const testing::ShownMessage& asked = run.services.messages.shown.first();
    QCOMPARE(asked.prompt,
             QStringLiteral("終了します。\r\n保存されていないデータはすべて失われます。"));
    QCOMPARE(asked.buttons, MessageButtons::OkCancel);
    QCOMPARE(asked.title, QStringLiteral("注意！"));
    QCOMPARE(run.form.isVisible(), !ends);
    QCOMPARE(run.form.chkAuto().value(), CheckValue::Unchecked);
    QCOMPARE(run.services.settings.writtenKeys, ends ? allKeysInOrder() : QStringList());
    // One write stands for the whole list of keys: Cancel expects no keys and 0 writes, OK expects
    // all keys and 1 write.
    QCOMPARE(run.services.settings.writes, ends ? 1 : 0);
}

void SettingsOnExitTest::closeBoxWritesWithoutAsking() {
    FakeRun run;
    QVERIFY(run.start());
    // The one value here that differs from a first run: shousai must come out as 1, the others as
    // their defaults.
    run.form.chkSho().setValue(CheckValue::Checked);
    run.form.close();
    QVERIFY(run.services.messages.shown.isEmpty());
    QCOMPARE(run.services.settings.writtenKeys, allKeysInOrder());
    QCOMPARE(run.services.settings.writes, 1);
    const auto value = [&](const SettingsKey& key) {
        return run.services.settings.values.value(testing::FakeSettingsStore::path(
            kSettingsApplication, kSettingsSection, QString::fromLatin1(key.name)));
    };
    QCOMPARE(value(kFormStyleKey), "0");
    // Sizes are stored in twips: at 15 to a pixel, 8430 by 6615 is 562 by 441 pixels.
    QCOMPARE(value(kFormWidthKey), "8430");
    QCOMPARE(value(kFormHeightKey), "6615");
    QCOMPARE(value(kGenkouKey), "400");
    QCOMPARE(value(kShousaiKey), "1");
    QCOMPARE(value(kAutoCountKey), "1");
    QCOMPARE(value(kKaiSpaceKey), "1");
}

// The session's save, then its end while the modal detail window is open: the program's loop
// ends with every window, and the unload and the program's end write nothing more.
void SettingsOnExitTest::sessionEndWritesOnceAndEndsEveryWindow() {
    FakeRun run;
    QVERIFY(run.start());
    run.form.chkSho().setValue(CheckValue::Checked);
    bool detailWasOpen = false;
    QTimer::singleShot(0, &run.form, [&] {
        testing::button(run.form, QStringLiteral("Command2")).click(); // the detail window, modal
    });
    // Set before exec, because the click above stays inside the modal window's own event loop;
    // this timer fires while that loop runs.
    QTimer::singleShot(50, &run.form, [&] {
        auto* detail = run.form.findChild<FrmCount*>();
        detailWasOpen = detail != nullptr && detail->isVisible();
        run.form.findChild<SettingsLifecycle*>()->save();
        QCoreApplication::quit();
    });
    // Turns a loop that does not end into a failure: after 10 seconds exec returns 1 instead of 0.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);

    // Without this check the test could pass with no modal window ever open.
    QVERIFY(detailWasOpen);
    QCOMPARE(run.services.settings.writtenKeys, allKeysInOrder());
    QCOMPARE(run.services.settings.writes, 1);
    QVERIFY(!run.form.isVisible());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

// The session's save meets a store that cannot keep the values: the close box still ends the
// window, and writes them again, now that the store keeps them.
void SettingsOnExitTest::storeThatFailsIsTriedAgainAndNeverStopsTheEnd() {
    FakeRun run;
    QVERIFY(run.start());
    run.services.settings.fails = true;
    run.form.findChild<SettingsLifecycle*>()->save();
    // The failed attempt counts as a write too, so the close below brings the count to 2.
    QCOMPARE(run.services.settings.writes, 1);
    QVERIFY(run.form.isVisible());
    run.services.settings.fails = false;
    run.form.close();
    QVERIFY(!run.form.isVisible());
    QCOMPARE(run.services.settings.writes, 2);
    // Two attempts were counted, yet the keys are listed only once.
    QCOMPARE(run.services.settings.writtenKeys, allKeysInOrder());
}

QTEST_MAIN(SettingsOnExitTest)
#include "settings_on_exit_test.moc"
