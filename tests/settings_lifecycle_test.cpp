/*
 * Checks how the main window's settings outlive a run: what a first start assumes, what closing or
 * quitting writes, and what the next start makes of it. Run works on a store in a folder, so two
 * of them in turn on one folder act as a restart; FakeRun has an in-memory store that records the
 * order of writes. Stored values must be in place before load(), and closing writes them back.
 * Sizes are stored as outer sizes in twips, so small helpers convert from and to Qt's pixels.
 */
#include "detail_window/frm_count.h"
#include "main_window/form1.h"
#include "main_window/settings_keys.h"
#include "main_window/settings_lifecycle.h"
#include "platform/check_box.h"
#include "platform/ini_settings_store.h"
#include "platform/text_area.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace harunami;

namespace {

// The frame is counted in, and its width is known only once the window has been shown, so a size
// taken earlier may come out too small.
QSize outerTwips(const QWidget& window) {
    const QSize outer = window.frameGeometry().size();
    return {pixelsToTwips(outer.width()), pixelsToTwips(outer.height())};
}

// Gives a shown window in normal state the outer size `twips`.
void setOuterTwips(QWidget& window, QSize twips) {
    // resize() sets the size without the frame, so the frame is taken off again; at 96 dpi 9000
    // twips are 600 pixels, and a frame 2 pixels wide in total would leave 598.
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())) - frame);
}

// Returns a list, not one name, so that a comparison also fails when no item or more than one is
// checked.
QStringList checkedPaperItems(const Form1& form) {
    QStringList checked;
    for (const char* name : {"mn_option_gen200", "mn_option_gen400", "mn_option_gen800"}) {
        if (form.menuItem(QString::fromLatin1(name)).isChecked()) {
            checked << QString::fromLatin1(name);
        }
    }
    return checked;
}

// Built from the order the program itself declares, so the tests that compare with it prove that
// the writes were a single pass through that list, not that the list has a particular order.
QStringList allKeysInOrder() {
    QStringList keys;
    for (const SettingsKey& key : kSettingsWriteOrder) {
        keys << QString::fromLatin1(key.name);
    }
    return keys;
}

// One run of the program on the store in `folder`: a new window, services and store.
struct Run {
    // The store has to be hooked into the services before services() is called, since the form
    // gets its services from that call and is not given another store later.
    explicit Run(const QString& folder) : store(folder) {
        services.settingsStore = &store;
        form = std::make_unique<Form1>(services.services());
    }
    // Loading comes before showing so that the window appears with its restored state. The result
    // is false when it is not exposed in time, so callers wrap it in QVERIFY.
    bool start() {
        form->load();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // The fallback text tells a key that was never written from one stored as empty.
    QString stored(const SettingsKey& key) {
        return store.read(kSettingsApplication, kSettingsSection, QString::fromLatin1(key.name),
                          QStringLiteral("absent"));
    }
    void storeValue(const SettingsKey& key, const QString& value) {
        store.write(kSettingsApplication, kSettingsSection, QString::fromLatin1(key.name), value);
    }

    // Members are destroyed in reverse order, so the form goes first, while the store and the
    // services it may still use exist. Keep form last.
    IniSettingsStore store;
    testing::TestServices services;
    std::unique_ptr<Form1> form;
};

// A window on the in-memory store, which records the order of its writes.
struct FakeRun {
    FakeRun() : form(services.services()) {}
    bool start() {
        form.load();
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
    testing::TestServices services;
    Form1 form;
};

} // namespace

class SettingsLifecycleTest : public QObject {
    Q_OBJECT
private slots:
    void firstRunWithAnEmptyStore();
    void restartKeepsEveryValue();
    void handEditedFileIsRead();
    void maximizedIsStoredAs2AndOpensMaximized();
    void storedStateOpensThatWay_data();
    void storedStateOpensThatWay();
    void badStoredValues_data();
    void badStoredValues();
    void restoredRuleOtherThan1RunsItsClick_data();
    void restoredRuleOtherThan1RunsItsClick();
    void sheetSize800SurvivesARestart();
    void quitAsksFirst_data();
    void quitAsksFirst();
    void closeBoxWritesWithoutAsking();
    void sessionEndWritesOnceAndEndsEveryWindow();

private:
    QTemporaryDir dir_;
};

void SettingsLifecycleTest::firstRunWithAnEmptyStore() {
    Run run(dir_.path() + QStringLiteral("/first"));
    // Where the centring alone puts the window: load centres first, then restores.
    run.form->winId();
    centreOnScreen(*run.form);
    // Noted before the start, so that the later comparison shows that restoring the default size
    // does not move the window.
    const QPoint centred = run.form->frameGeometry().topLeft();
    QVERIFY(run.start());

    QCOMPARE(run.form->chkSho().value(), 0);
    QCOMPARE(run.form->chkAuto().value(), 1);
    QCOMPARE(run.form->chkKai().value(), 1);
    QCOMPARE(run.form->genkou(), 400);
    QCOMPARE(checkedPaperItems(*run.form), QStringList{"mn_option_gen400"});
    QCOMPARE(windowStateNumber(run.form->windowState()), 0);
    QCOMPARE(outerTwips(*run.form), QSize(8430, 6615));
    QCOMPARE(run.form->frameGeometry().topLeft(), centred);
    // Design value 1 restored as 1: no Click handling, so no count was made.
    QCOMPARE(run.services.pointer.busyCount, 0);
}

// The check boxes, the sheet size and the window size are moved off their defaults, since a
// setting left at its default would look kept even if nothing had been stored.
void SettingsLifecycleTest::restartKeepsEveryValue() {
    const QString folder = dir_.path() + QStringLiteral("/restart");
    {
        // The block ends the first window and its store before the file is read, so the later
        // checks see what reached the disk.
        Run first(folder);
        QVERIFY(first.start());
        first.form->chkSho().setValue(1);
        first.form->chkAuto().setValue(0);
        first.form->chkKai().setValue(2);
        first.form->menuItem(QStringLiteral("mn_option_gen200")).trigger();
        setOuterTwips(*first.form, {9000, 7005});
        // The window system may apply a resize late, so the test waits for it; closing sooner
        // could store the old size.
        QTRY_COMPARE(outerTwips(*first.form), QSize(9000, 7005));
        first.form->close();
    }
    // A writer finds the values as text in sorate.ini, section [harunami].
    QFile file(folder + QStringLiteral("/sorate.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(file.readAll());
    QVERIFY2(ini.startsWith(QStringLiteral("[harunami]")), qPrintable(ini));
    for (const char* line : {"formstyle=0", "form_x=9000", "form_y=7005", "genkou=200", "shousai=1",
                             "AutoCount=0", "KaiSpace=2"}) {
        // The line break is part of the match, so genkou=2000 would not pass for genkou=200.
        QVERIFY2(ini.contains(QString::fromLatin1(line) + QLatin1Char('\n')), line);
    }

    Run second(folder);
    QVERIFY(second.start());
    QCOMPARE(windowStateNumber(second.form->windowState()), 0);
    QCOMPARE(outerTwips(*second.form), QSize(9000, 7005));
    QCOMPARE(second.form->genkou(), 200);
    QCOMPARE(checkedPaperItems(*second.form), QStringList{"mn_option_gen200"});
    QCOMPARE(second.form->chkSho().value(), 1);
    QCOMPARE(second.form->chkAuto().value(), 0);
    QCOMPARE(second.form->chkKai().value(), 2);
}

// Blanks around "=" are the file's layout, not part of the value; quotes keep them.
void SettingsLifecycleTest::handEditedFileIsRead() {
    const QString folder = dir_.path() + QStringLiteral("/edited");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/sorate.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The quoted blank makes the rule's text a blank and a 0, which is refused, so the rule falls
    // back to 1. The other two values are read as 800 and 0, neither of which is a default.
    file.write("[harunami]\r\ngenkou = 800\r\nKaiSpace=\" 0\"\r\nAutoCount=0\r\n");
    file.close();
    Run run(folder);
    QVERIFY(run.start());
    QCOMPARE(run.form->genkou(), 800);
    QCOMPARE(run.form->chkKai().value(), 1);
    QCOMPARE(run.form->chkAuto().value(), 0);
}

void SettingsLifecycleTest::maximizedIsStoredAs2AndOpensMaximized() {
    const QString folder = dir_.path() + QStringLiteral("/maximized");
    {
        Run first(folder);
        QVERIFY(first.start());
        // A normal size other than the default comes first, so that the stored 9000 by 7005 cannot
        // be mistaken for the default 8430 by 6615.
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
    second.form->showNormal();
    QTRY_COMPARE(outerTwips(*second.form), QSize(9000, 7005));
}

void SettingsLifecycleTest::storedStateOpensThatWay_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << "0";
    QTest::newRow("minimized") << "1";
    QTest::newRow("maximized") << "2";
}

void SettingsLifecycleTest::storedStateOpensThatWay() {
    QFETCH(QString, state);
    Run run(dir_.path() + QStringLiteral("/state") + state);
    run.storeValue(kFormStyleKey, state);
    // start() would wait for exposure, which a minimized window may never get; the state is polled
    // instead.
    run.form->load();
    run.form->show();
    QTRY_COMPARE(QString::number(windowStateNumber(run.form->windowState())), state);
    // Qt counts a minimized window as visible, so this holds for state 1 too and fails if the
    // window was hidden.
    QVERIFY(run.form->isVisible());
    run.form->close();
    QCOMPARE(run.stored(kFormStyleKey), state);
    // Never shown in normal state, the window still holds the default size for it.
    QCOMPARE(run.stored(kFormWidthKey), "8430");
    QCOMPARE(run.stored(kFormHeightKey), "6615");
}

// Each bad value goes through a whole run: restored, then written back as the window holds it.
void SettingsLifecycleTest::badStoredValues_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    const QString huge(100000, QLatin1Char('9'));
    const QString hugeText(100000, QLatin1Char('x'));
    // "screen": the screen's size; "smallest": the narrowest the window can be.
    struct Row {
        const char* name;
        const char* key;
        QString stored;
        const char* kept;
    };
    // Limits differ by key: 3 is refused as a state, detail or rule value, but is a sheet size
    // and, as a width, is raised to the narrowest window. Width 32767 is the other end: a valid
    // number that is cut to the screen.
    const Row rows[] = {
        {"state: empty gives normal", "formstyle", "", "0"},
        {"state: abc gives normal", "formstyle", "abc", "0"},
        {"state: 99999 is beyond 16 bits", "formstyle", "99999", "0"},
        {"state: -1 is no state", "formstyle", "-1", "0"},
        {"state: 3 is no state", "formstyle", "3", "0"},
        {"state: leading blank", "formstyle", " 2", "0"},
        {"state: hex", "formstyle", "0x2", "0"},
        {"state: huge", "formstyle", huge, "0"},
        {"width: empty gives default", "form_x", "", "8430"},
        {"width: abc gives default", "form_x", "abc", "8430"},
        {"width: 99999 is beyond 16 bits", "form_x", "99999", "8430"},
        {"width: -1 gives default", "form_x", "-1", "8430"},
        {"width: 0 gives default", "form_x", "0", "8430"},
        {"width: 3 gives the narrowest window", "form_x", "3", "smallest"},
        {"width: leading blank", "form_x", " 400", "8430"},
        {"width: hex", "form_x", "0x190", "8430"},
        {"width: huge", "form_x", huge, "8430"},
        {"width: huge text", "form_x", hugeText, "8430"},
        {"width: wider than the screen", "form_x", "32767", "screen"},
        {"height: abc gives default", "form_y", "abc", "6615"},
        {"height: -1 gives default", "form_y", "-1", "6615"},
        {"height: leading blank", "form_y", " 400", "6615"},
        {"height: hex", "form_y", "0x190", "6615"},
        {"height: taller than the screen", "form_y", "32767", "screen"},
        {"sheet: empty gives 400", "genkou", "", "400"},
        {"sheet: abc gives 400", "genkou", "abc", "400"},
        {"sheet: 99999 is beyond 16 bits", "genkou", "99999", "400"},
        {"sheet: -1 gives 400", "genkou", "-1", "400"},
        {"sheet: 0 gives 400", "genkou", "0", "400"},
        {"sheet: lowest 16-bit value gives 400", "genkou", "-32768", "400"},
        {"sheet: 3 is a size of its own", "genkou", "3", "3"},
        {"sheet: leading blank", "genkou", " 800", "400"},
        {"sheet: hex", "genkou", "0x320", "400"},
        {"sheet: huge", "genkou", huge, "400"},
        {"details: 3 gives default", "shousai", "3", "0"},
        {"details: -1 gives default", "shousai", "-1", "0"},
        {"details: abc gives default", "shousai", "abc", "0"},
        {"auto-count: empty gives default", "AutoCount", "", "1"},
        {"auto-count: 99999 gives default", "AutoCount", "99999", "1"},
        {"auto-count: hex", "AutoCount", "0x0", "1"},
        {"rule: 3 gives default", "KaiSpace", "3", "1"},
        {"rule: leading blank", "KaiSpace", " 0", "1"},
        {"rule: huge", "KaiSpace", huge, "1"},
    };
    for (const Row& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.key) << row.stored
                                << QString::fromLatin1(row.kept);
    }
}

void SettingsLifecycleTest::badStoredValues() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    Run run(dir_.path() + QStringLiteral("/bad-") + QString::fromLatin1(QTest::currentDataTag()));
    run.store.write(kSettingsApplication, kSettingsSection, key, stored);
    QCOMPARE(run.store.read(kSettingsApplication, kSettingsSection, key, {}), stored);
    QVERIFY(run.start());
    const QSize screen = run.form->screen()->geometry().size();
    const int frameWidth = run.form->frameGeometry().width() - run.form->width();
    if (kept == QLatin1String("screen")) {
        kept = QString::number(
            pixelsToTwips(key == QLatin1String("form_x") ? screen.width() : screen.height()));
    } else if (kept == QLatin1String("smallest")) {
        // The narrowest window is one pixel of content inside the frame: with a frame 2 pixels
        // wide in total, that is 3 pixels, or 45 twips at 96 dpi.
        kept = QString::number(pixelsToTwips(frameWidth + 1));
    }
    run.form->close();
    QCOMPARE(run.store.read(kSettingsApplication, kSettingsSection, key, {}), kept);
}

void SettingsLifecycleTest::restoredRuleOtherThan1RunsItsClick_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("counts");
    QTest::addColumn<QString>("label");
    QTest::newRow("1 is the design value: no count") << "1" << 0 << "0";
    QTest::newRow("0 counts the empty text") << "0" << 1 << "0";
    QTest::newRow("2 counts nothing yet: blank label") << "2" << 1 << "";
}

void SettingsLifecycleTest::restoredRuleOtherThan1RunsItsClick() {
    QFETCH(QString, stored);
    QFETCH(int, counts);
    QFETCH(QString, label);
    FakeRun run;
    run.services.settings.values.insert(
        testing::FakeSettingsStore::path(kSettingsApplication, kSettingsSection,
                                         QString::fromLatin1(kKaiSpaceKey.name)),
        stored);
    QVERIFY(run.start());
    // With no text entered, a count can come only from restoring the box. Rule 0 yields the label
    // 0, the same text as no count at all, so the busy count is what tells those two rows apart.
    QCOMPARE(run.services.pointer.busyCount, counts);
    QCOMPARE(run.form.countLabel().text(), label);
}

void SettingsLifecycleTest::sheetSize800SurvivesARestart() {
    const QString folder = dir_.path() + QStringLiteral("/sheets");
    {
        Run first(folder);
        QVERIFY(first.start());
        first.form->menuItem(QStringLiteral("mn_option_gen800")).trigger();
        first.form->chkSho().setValue(1);
        first.form->close();
    }
    Run second(folder);
    QVERIFY(second.start());
    QCOMPARE(second.form->genkou(), 800);
    QCOMPARE(checkedPaperItems(*second.form), QStringList{"mn_option_gen800"});

    // 900 characters: one sheet of 800 and 100 left over.
    second.form->chkAuto().setValue(0);
    second.form->RichTextBox1().setText(QString(900, QChar(0x3042)));
    QString sheets;
    QString remainder;
    // Queued before the click because the detail window is modal and click() does not return until
    // it closes; the timer fires inside that nested loop.
    QTimer::singleShot(0, second.form.get(), [&] {
        auto* detail = second.form->findChild<FrmCount*>();
        QVERIFY(detail != nullptr);
        QTRY_VERIFY(detail->isVisible());
        sheets = detail->Label1(1).text();
        remainder = detail->Label1(2).text();
        detail->Command1().click();
    });
    second.form->button(QStringLiteral("Command2")).click();
    QCOMPARE(sheets, "1");
    QCOMPARE(remainder, "100");
}

void SettingsLifecycleTest::quitAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Cancel changes nothing") << kAnswerCancel << false;
    QTest::newRow("OK stores and ends") << kAnswerOk << true;
}

void SettingsLifecycleTest::quitAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, ends);
    FakeRun run;
    QVERIFY(run.start());
    // Moved off the default 1, so that after Cancel a reset to the defaults would show.
    run.form.chkAuto().setValue(0);
    // The answer is queued first, as the question is asked and answered while the key press is
    // being handled.
    run.services.messages.answers = {answer};
    QTest::keyClick(&run.form, Qt::Key_Q, Qt::ControlModifier);

    QCOMPARE(run.services.messages.shown.size(), 1);
    const testing::ShownMessage& asked = run.services.messages.shown.first();
    QCOMPARE(asked.prompt,
             QStringLiteral("終了します。\r\n保存されていないデータはすべて失われます。"));
    QCOMPARE(asked.buttons, MessageButtons::OkCancel);
    QCOMPARE(asked.title, QStringLiteral("注意！"));
    QCOMPARE(run.form.isVisible(), !ends);
    QCOMPARE(run.form.chkAuto().value(), 0);
    QCOMPARE(run.services.settings.writtenKeys, ends ? allKeysInOrder() : QStringList());
}

void SettingsLifecycleTest::closeBoxWritesWithoutAsking() {
    FakeRun run;
    QVERIFY(run.start());
    run.form.chkSho().setValue(1);
    run.form.close();
    QVERIFY(run.services.messages.shown.isEmpty());
    QCOMPARE(run.services.settings.writtenKeys, allKeysInOrder());
    // A key that was never written comes back as an empty string, which none of the expected
    // values is.
    const auto value = [&](const SettingsKey& key) {
        return run.services.settings.values.value(testing::FakeSettingsStore::path(
            kSettingsApplication, kSettingsSection, QString::fromLatin1(key.name)));
    };
    QCOMPARE(value(kFormStyleKey), "0");
    QCOMPARE(value(kFormWidthKey), "8430");
    QCOMPARE(value(kFormHeightKey), "6615");
    QCOMPARE(value(kGenkouKey), "400");
    QCOMPARE(value(kShousaiKey), "1");
    QCOMPARE(value(kAutoCountKey), "1");
    QCOMPARE(value(kKaiSpaceKey), "1");
}

// The session's save, then its end while the modal detail window is open: the program's loop
// ends with every window, and the unload and the program's end write nothing more.
void SettingsLifecycleTest::sessionEndWritesOnceAndEndsEveryWindow() {
    FakeRun run;
    QVERIFY(run.start());
    run.form.chkSho().setValue(1);
    bool detailWasOpen = false;
    // Both timers start before the loop runs. The first blocks in the modal window, and the
    // second, set for 50 ms, fires from the loop nested inside the first, so the save and the quit
    // happen with the detail window still open.
    QTimer::singleShot(0, &run.form, [&] {
        run.form.button(QStringLiteral("Command2")).click(); // the detail window, modal
    });
    QTimer::singleShot(50, &run.form, [&] {
        auto* detail = run.form.findChild<FrmCount*>();
        // Recorded here and checked after exec(), as a failed QVERIFY would leave just the lambda
        // and skip the quit.
        detailWasOpen = detail != nullptr && detail->isVisible();
        run.form.findChild<SettingsLifecycle*>()->save();
        QCoreApplication::quit();
    });
    // Bounds the wait: if the loop is still running after 10 seconds, exit code 1 makes the
    // comparison with 0 fail instead of letting the test hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(detailWasOpen);
    // One set of keys, although the save, the close of the window and the program's end could each
    // have written it.
    QCOMPARE(run.services.settings.writtenKeys, allKeysInOrder());
    QVERIFY(!run.form.isVisible());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

// The macro supplies main() and the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(SettingsLifecycleTest)
#include "settings_lifecycle_test.moc"
