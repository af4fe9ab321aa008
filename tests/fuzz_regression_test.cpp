// Inputs the fuzzers in fuzz/ found to break a property, kept as ordinary tests so that the
// normal and the sanitizer builds both guard against their return.

#include "main_window/settings/settings_keys.h"
#include "main_window/settings/stored_number.h"
#include "platform/widgets/text_area.h"
#include "tests/support/settings_runs.h"

#include <QTest>

#include <climits>

using harunami::TextArea;

class FuzzRegressionTest : public QObject {
    Q_OBJECT
private slots:
    void selectionReachingPastIntMaxClampsToTheEnd_data();
    void selectionReachingPastIntMaxClampsToTheEnd();
    void sizeBelowAPixelGoesBackAsOneTheNextStartKeeps_data();
    void sizeBelowAPixelGoesBackAsOneTheNextStartKeeps();
};

void FuzzRegressionTest::selectionReachingPastIntMaxClampsToTheEnd_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selectedStart");
    QTest::addColumn<int>("selectedLength");
    // text_area_fuzzer: the end was start + length in int, which overflowed.
    QTest::newRow("robustness: both near INT_MAX") << INT_MAX - 128 << INT_MAX - 4 << 8 << 0;
    QTest::newRow("robustness: start inside, length INT_MAX") << 2 << INT_MAX << 2 << 6;
    QTest::newRow("robustness: negative start, length INT_MAX") << -5 << INT_MAX << 0 << 8;
}

void FuzzRegressionTest::selectionReachingPastIntMaxClampsToTheEnd() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selectedStart);
    QFETCH(int, selectedLength);
    TextArea area;
    area.setText(QStringLiteral("abc\r\ndef"));
    area.setSelection(start, length);
    QCOMPARE(area.selectionStart(), selectedStart);
    QCOMPARE(area.selectionLength(), selectedLength);
}

void FuzzRegressionTest::sizeBelowAPixelGoesBackAsOneTheNextStartKeeps_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // settings_fuzzer: a window that starts minimized and ends without being restored wrote
    // back the size it was asked for, 0 pixels, as "0", which the next start refuses.
    QTest::newRow("robustness: minimized, 7 twips high") << "form_y"
                                                         << "7";
    QTest::newRow("robustness: minimized, 8 twips wide") << "form_x"
                                                         << "8";
}

void FuzzRegressionTest::sizeBelowAPixelGoesBackAsOneTheNextStartKeeps() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    const auto storePath = [](const QString& name) {
        return harunami::testing::FakeSettingsStore::path(harunami::kSettingsApplication,
                                                          harunami::kSettingsSection, name);
    };
    QHash<QString, QString> values{{storePath(QStringLiteral("formstyle")), QStringLiteral("1")},
                                   {storePath(key), stored}};
    QString written;
    for (int start = 0; start < 2; ++start) {
        harunami::testing::FakeRun run;
        run.services.settings.values = values;
        run.form.load();
        run.form.show();
        QVERIFY(run.form.isMinimized());
        run.form.close();
        values = run.services.settings.values;
        if (start == 1) {
            QCOMPARE(values.value(storePath(key)), written); // the second start kept it
        }
        written = values.value(storePath(key));
        QVERIFY2(harunami::parseStoredNumber(written).value_or(0) > 0, qPrintable(written));
    }
}

QTEST_MAIN(FuzzRegressionTest)
#include "fuzz_regression_test.moc"
