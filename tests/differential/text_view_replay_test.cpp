#include "tests/differential/replay_cases.h"
#include "tests/differential/search.h"

#include <QRegularExpression>
#include <QTest>

using namespace harunami::differential;

// Each divergence the search found, replayed with the thorough comparison at every step: the
// row fails on a divergence of the kinds it names; the others it reports.
class TextViewReplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(); }
    void matchesQt_data();
    void matchesQt();
};

void TextViewReplayTest::matchesQt_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("knownFault");
    for (const ReplayCase& row : kReplayCases) {
        QTest::newRow(row.name) << QString::fromUtf8(row.scenario)
                                << QString::fromUtf8(row.kinds).split(u',')
                                << QString::fromUtf8(row.knownFault);
    }
}

void TextViewReplayTest::matchesQt() {
    QFETCH(QString, scenario);
    QFETCH(QStringList, kinds);
    QFETCH(QString, knownFault);
    // The view asks for no place outside the text (Qt's editor's own warnings are dropped).
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QTextCursor::")));
    QString error;
    const std::optional<Scenario> parsed = parseScenario(scenario, &error);
    QVERIFY2(parsed.has_value(), qPrintable(error));
    const RunResult result = runScenario(*parsed, 1);
    QVERIFY(!result.stoppedAtKeptDifference);
    QStringList shown;
    for (const Finding& finding : result.findings) {
        if (kinds.contains(finding.kind())) {
            shown.append(finding.describe(*parsed));
        } else {
            qInfo("also: %s", qPrintable(finding.describe(*parsed)));
        }
    }
    if (!knownFault.isEmpty()) {
        QEXPECT_FAIL("", qPrintable(knownFault), Abort);
    }
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
}

QTEST_MAIN(TextViewReplayTest)
#include "text_view_replay_test.moc"
