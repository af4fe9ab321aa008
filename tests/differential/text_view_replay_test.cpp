#include "tests/differential/replay_cases.h"
#include "tests/differential/search.h"

#include <QTest>

using namespace harunami::differential;

// Each divergence the search found, replayed with the thorough comparison at every step.
class TextViewReplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(); }
    void matchesQt_data();
    void matchesQt();
};

void TextViewReplayTest::matchesQt_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("knownFault");
    for (const ReplayCase& row : kReplayCases) {
        QTest::newRow(row.name) << QString::fromUtf8(row.scenario)
                                << QString::fromUtf8(row.knownFault);
    }
}

void TextViewReplayTest::matchesQt() {
    QFETCH(QString, scenario);
    QFETCH(QString, knownFault);
    QString error;
    const std::optional<Scenario> parsed = parseScenario(scenario, &error);
    QVERIFY2(parsed.has_value(), qPrintable(error));
    const RunResult result = runScenario(*parsed, 1);
    QVERIFY(!result.stoppedAtKeptDifference);
    if (!knownFault.isEmpty()) {
        QEXPECT_FAIL("", qPrintable(knownFault), Abort);
    }
    QVERIFY2(result.findings.isEmpty(), qPrintable(result.describe(*parsed)));
}

QTEST_MAIN(TextViewReplayTest)
#include "text_view_replay_test.moc"
