/*
 * Checks two things: the machinery the divergence search rests on, and the text view itself over a
 * fixed set of generated scenarios. A scenario must survive being written as one line and read
 * back, a malformed line must be refused with a message, and a run must stop quietly once Qt's
 * editor splits a character. The seed rows then generate, run and judge one scenario each. They
 * depend on the earlier checks, since a failure is handed over as a scenario line that has to read
 * back as the same scenario.
 */
#include "tests/differential/search.h"

#include <QTest>

using namespace harunami::differential;

namespace {

constexpr int kStepsPerSeed = 30;
// Passed on to runScenario, where 1 asks for the thorough comparison at every step. With a larger
// value, a difference only that comparison can see may be reported some steps after the step that
// caused it.
constexpr int kThoroughEvery = 6;

} // namespace

// A fixed range of seeds of the search, each a generated scenario run on the view and on Qt's
// editor; a divergence of a kind not known as a fault being mended fails, shrunk to a row for
// the replay suite.
class TextViewSearchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(); }
    void scenarioReadsBack_data();
    void scenarioReadsBack();
    void malformedScenarioIsRefused_data();
    void malformedScenarioIsRefused();
    void splitCharacterEndsTheRun_data();
    void splitCharacterEndsTheRun();
    void seedMatchesQt_data();
    void seedMatchesQt();
};

void TextViewSearchTest::scenarioReadsBack_data() {
    QTest::addColumn<Scenario>("scenario");
    for (const quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        QTest::addRow("seed %u", seed) << generateScenario(seed, 40);
    }
    // Text and arguments hold characters the line format uses itself, such as | between sections
    // and * before a repeat count, so they read back only if they are escaped.
    Scenario separators;
    separators.family = QStringLiteral("Noto Sans CJK JP");
    separators.points = 10.5;
    separators.size = QSize(400, 300);
    separators.text = {{QStringLiteral("a|b+c*d;e,f\\g"), 2},
                       {QStringLiteral("\u200D\u0301\u2028\uFE0F\U000E0100 \u00A0\t\n"), 1},
                       {QString(), 3}};
    // The clip step has one empty argument and the last key step has none; the line must keep the
    // two apart.
    separators.steps = {{QStringLiteral("type"), {QStringLiteral(",;|\\")}},
                        {QStringLiteral("clip"), {QString()}},
                        {QStringLiteral("key"), {QStringLiteral("Ctrl+Shift+End")}},
                        {QStringLiteral("commit"),
                         {QStringLiteral("𠮷"), QStringLiteral("-2"), QStringLiteral("2")}},
                        {QStringLiteral("key"), {}}};
    QTest::newRow("separators, invisible characters and empty arguments") << separators;
}

void TextViewSearchTest::scenarioReadsBack() {
    QFETCH(Scenario, scenario);
    const QString line = formatScenario(scenario);
    QVERIFY2(!line.contains(u'\n'), qPrintable(line));
    QString error;
    const std::optional<Scenario> read = parseScenario(line, &error);
    QVERIFY2(read.has_value(), qPrintable(error));
    // Compared before the whole scenario because QCOMPARE prints both texts, while the check below
    // can only show the line.
    QCOMPARE(read->startText(), scenario.startText());
    QVERIFY2(*read == scenario, qPrintable(line));
}

void TextViewSearchTest::malformedScenarioIsRefused_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("two sections") << QStringLiteral("IPAPGothic,9,100x100|abc");
    QTest::newRow("no size") << QStringLiteral("IPAPGothic,9|abc|key End");
    QTest::newRow("size without height") << QStringLiteral("IPAPGothic,9,100|abc|key End");
    QTest::newRow("points not a number") << QStringLiteral("IPAPGothic,big,100x100|abc|");
    QTest::newRow("count not a number") << QStringLiteral("IPAPGothic,9,100x100|abc*x|");
    QTest::newRow("two counts") << QStringLiteral("IPAPGothic,9,100x100|abc*2*3|");
    QTest::newRow("unfinished code") << QStringLiteral("IPAPGothic,9,100x100|\\u{20|");
    // The last code point is U+10FFFF, so 110000 is the first value out of range.
    QTest::newRow("code beyond Unicode") << QStringLiteral("IPAPGothic,9,100x100|\\u{110000}|");
    QTest::newRow("escape at the end") << QStringLiteral("IPAPGothic,9,100x100|a|type b\\");
}

void TextViewSearchTest::malformedScenarioIsRefused() {
    QFETCH(QString, line);
    QString error;
    QVERIFY(!parseScenario(line, &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TextViewSearchTest::splitCharacterEndsTheRun_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("stops");
    // Qt's editor moves through its layout's text, the composition in it, into the pair.
    QTest::newRow("Shift+Right during a composition")
        << QStringLiteral("IPAPGothic,10.5,400x300|𠮷|pre にほ,2;key Shift+Right") << true;
    // With no composition, Shift+Right from the start passes both halves of the pair at once, so
    // nothing stops the run.
    QTest::newRow("Shift+Right without one")
        << QStringLiteral("IPAPGothic,10.5,400x300|𠮷|key Home;key Shift+Right") << false;
}

void TextViewSearchTest::splitCharacterEndsTheRun() {
    QFETCH(QString, line);
    QFETCH(bool, stops);
    const std::optional<Scenario> scenario = parseScenario(line);
    QVERIFY(scenario.has_value());
    const RunResult result = runScenario(*scenario, kThoroughEvery);
    QCOMPARE(result.stoppedAtKeptDifference, stops);
    // Holds for both rows: a split character ends the run without being counted as a divergence.
    QVERIFY(result.findings.isEmpty());
}

void TextViewSearchTest::seedMatchesQt_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 400; ++seed) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void TextViewSearchTest::seedMatchesQt() {
    QFETCH(quint32, seed);
    const Scenario scenario = generateScenario(seed, kStepsPerSeed);
    const RunResult result = runScenario(scenario, kThoroughEvery);
    QStringList unknown;
    for (const Finding& finding : result.findings) {
        if (isKnownFault(finding)) {
            qInfo("known fault: %s", qPrintable(finding.describe(scenario)));
        } else {
            const Scenario shrunk = shrinkScenario(scenario, finding.faultClass(), 40);
            unknown.append(
                QStringLiteral("%1\nshrunk:\n%2")
                    .arg(finding.describe(scenario), replayRow(QStringLiteral("seed %1").arg(seed),
                                                               shrunk, finding.faultClass())));
        }
    }
    // Checked after the loop, so one failure lists every unknown divergence of the seed.
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
}

QTEST_MAIN(TextViewSearchTest)
#include "text_view_search_test.moc"
