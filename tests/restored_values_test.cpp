/*
 * Drives the main window from start to close with chosen values in its settings store and checks
 * what the store holds afterwards. The bad-value table uses a store in a temporary folder, while
 * the rule and minimized cases put values straight into an in-memory fake. The value has to be in
 * place before the window loads, because loading takes it over and closing writes back what the
 * window then holds. Tables come from the _data slots, whose columns the matching test fetches by
 * name and type.
 */
#include "main_window/form1.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/settings/stored_number.h"
#include "platform/geometry/twips.h"
#include "tests/support/settings_runs.h"

#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace harunami;
using testing::FakeRun;
using testing::Run;

// How a stored value, bad or not, is taken at start and what goes back into the store.
class RestoredValuesTest : public QObject {
    Q_OBJECT
private slots:
    void badStoredValues_data();
    void badStoredValues();
    void restoredRuleOtherThan1RunsItsClick_data();
    void restoredRuleOtherThan1RunsItsClick();
    void sizeBelowAPixelGoesBackAsOneTheNextStartKeeps_data();
    void sizeBelowAPixelGoesBackAsOneTheNextStartKeeps();

private:
    // Shared by the rows and deleted with the test object; rows stay apart because each gets a
    // subfolder of its own.
    QTemporaryDir dir_;
};

// Each bad value goes through a whole run: restored, then written back as the window holds it.
void RestoredValuesTest::badStoredValues_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    // A hundred thousand nines overflow any integer type, so this checks that the text is refused
    // rather than wrapped round; hugeText below is as long but has no digit at all.
    const QString huge(100000, QLatin1Char('9'));
    const QString hugeText(100000, QLatin1Char('x'));
    // "screen": the screen's size; "smallest": the narrowest the window can be.
    struct Row {
        const char* name;
        const char* key;
        QString stored;
        const char* kept;
    };
    // In the rows with a leading blank or hex, the text would be a usable value if read leniently:
    // 0x190 is 400 and 0x320 is 800. Getting the default back shows that it was refused.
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

void RestoredValuesTest::badStoredValues() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    Run run(dir_.path() + QStringLiteral("/bad-") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(run.store.write(kSettingsApplication, kSettingsSection, {{key, stored}}));
    // Reading back first proves that the store itself keeps the text, blanks included, so a
    // changed value at the end comes from the window.
    QCOMPARE(run.store.read(kSettingsApplication, kSettingsSection).value(key), stored);
    QVERIFY(run.start());
    // Measured while the window is open, since the two marker rows depend on the screen and frame
    // of the machine that runs the test.
    const QSize screen = run.form->screen()->geometry().size();
    const int frameWidth = run.form->frameGeometry().width() - run.form->width();
    if (kept == QLatin1String("screen")) {
        // 32767 twips are about 2184 pixels at 96 dpi, so the screen must be smaller than that for
        // these rows to meet its limit.
        kept = QString::number(
            pixelsToTwips(key == QLatin1String("form_x") ? screen.width() : screen.height()));
    } else if (kept == QLatin1String("smallest")) {
        // One pixel of content plus the frame; without a frame at 96 dpi that gives 15 twips, not
        // the stored 3.
        kept = QString::number(pixelsToTwips(frameWidth + 1));
    }
    run.form->close();
    QCOMPARE(run.store.read(kSettingsApplication, kSettingsSection).value(key), kept);
}

void RestoredValuesTest::restoredRuleOtherThan1RunsItsClick_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("counts");
    QTest::addColumn<QString>("label");
    QTest::newRow("1 is the design value: no count") << "1" << 0 << "0";
    QTest::newRow("0 counts the empty text") << "0" << 1 << "0";
    QTest::newRow("2 counts nothing yet: blank label") << "2" << 1 << "";
}

void RestoredValuesTest::restoredRuleOtherThan1RunsItsClick() {
    QFETCH(QString, stored);
    QFETCH(int, counts);
    QFETCH(QString, label);
    FakeRun run;
    run.services.settings.values.insert(
        testing::FakeSettingsStore::path(kSettingsApplication, kSettingsSection,
                                         QString::fromLatin1(kKaiSpaceKey.name)),
        stored);
    QVERIFY(run.start());
    // The busy pointer stands for a count here: restoring 1 must leave it untouched, while 0 or 2
    // must set it off exactly once.
    QCOMPARE(run.services.pointer.busyCount, counts);
    QCOMPARE(run.form.countLabel().text(), label);
}

void RestoredValuesTest::sizeBelowAPixelGoesBackAsOneTheNextStartKeeps_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // Found by the fuzzer: a window that starts minimized and ends without being restored wrote
    // back the size it was asked for, 0 pixels, as "0", which the next start refuses.
    QTest::newRow("robustness: minimized, 7 twips high") << "form_y"
                                                         << "7";
    QTest::newRow("robustness: minimized, 8 twips wide") << "form_x"
                                                         << "8";
}

void RestoredValuesTest::sizeBelowAPixelGoesBackAsOneTheNextStartKeeps() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    const auto storePath = [](const QString& name) {
        return testing::FakeSettingsStore::path(kSettingsApplication, kSettingsSection, name);
    };
    QHash<QString, QString> values{{storePath(QStringLiteral("formstyle")), QStringLiteral("1")},
                                   {storePath(key), stored}};
    QString written;
    // The store's contents are the sole link between the two runs: the first turns the tiny size
    // into a written one, and the second, with new services and a new window, must write the same
    // text again.
    for (int start = 0; start < 2; ++start) {
        FakeRun run;
        run.services.settings.values = values;
        // Loaded and shown by hand without a wait for exposure, which a minimized window may never
        // get.
        run.form.load();
        run.form.show();
        QVERIFY(run.form.isMinimized());
        run.form.close();
        values = run.services.settings.values;
        if (start == 1) {
            QCOMPARE(values.value(storePath(key)), written); // the second start kept it
        }
        written = values.value(storePath(key));
        // Text that does not parse counts as 0 here, so it fails just as a written 0 does.
        QVERIFY2(parseStoredNumber(written).value_or(0) > 0, qPrintable(written));
    }
}

QTEST_MAIN(RestoredValuesTest)
#include "restored_values_test.moc"
