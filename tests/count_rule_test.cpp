/*
 * Pins down how countCharacters counts UTF-16 text under its two rules. Plain takes each code unit
 * as 1, while Exclusion drops half-width spaces, full-width spaces and both units of a CR directly
 * followed by an LF. Short table rows fix the rule itself; the long tests then apply it to texts
 * that a count made in pieces has to split.
 */
#include "count/count_rule.h"

#include <QTest>

#include <string>

using harunami::countCharacters;
using harunami::CountRule;

class CountRuleTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void longTextCountsPairsAcrossEveryPosition();
    void denseTextsSpanManyChunks_data();
    void denseTextsSpanManyChunks();
};

void CountRuleTest::rules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("exclusion");
    QTest::newRow("nominal: empty") << QString() << 0 << 0;
    QTest::newRow("nominal: half-width space") << QStringLiteral("a b") << 3 << 2;
    QTest::newRow("nominal: full-width space") << QStringLiteral("あ\u3000い") << 3 << 2;
    QTest::newRow("nominal: CR LF counts 0") << QStringLiteral("a\r\nb") << 4 << 2;
    QTest::newRow("nominal: two line breaks") << QStringLiteral("\r\n\r\n") << 4 << 0;
    QTest::newRow("lone CR counts 1") << QStringLiteral("a\rb") << 3 << 3;
    QTest::newRow("lone LF counts 1") << QStringLiteral("a\nb") << 3 << 3;
    QTest::newRow("LF then CR is no pair") << QStringLiteral("\n\r") << 2 << 2;
    // An LF pairs with the unit directly before it, so the first CR is left over: 3 units less one
    // pair give 1.
    QTest::newRow("CR CR LF pairs the last two") << QStringLiteral("\r\r\n") << 3 << 1;
    QTest::newRow("tab counts 1") << QStringLiteral("\t") << 1 << 1;
    QTest::newRow("two spaces and a line break") << QStringLiteral("  \r\n") << 4 << 0;
    // One visible character, but two UTF-16 units, and units are what both rules count.
    QTest::newRow("surrogate pair counts 2") << QStringLiteral("𠮷") << 2 << 2;
    QTest::newRow("leading LF has no predecessor") << QStringLiteral("\nx") << 2 << 2;
    QTest::newRow("no-break space is a character") << QStringLiteral("a\u00a0b") << 3 << 3;
    QTest::newRow("no width folding: ideographic comma") << QStringLiteral("、 ，") << 3 << 2;
    QTest::newRow("robustness: lone surrogate") << QString(QChar(0xd800)) << 1 << 1;
}

void CountRuleTest::rules() {
    QFETCH(QString, text);
    QFETCH(int, plain);
    QFETCH(int, exclusion);
    // The view borrows the buffer of `text`, which therefore has to stay alive and unchanged
    // through both calls.
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    QCOMPARE(countCharacters(view, CountRule::Plain), plain);
    QCOMPARE(countCharacters(view, CountRule::Exclusion), exclusion);
}

// A CR LF pair, a space and a full-width space at every offset of a long text, so that any
// vector tail or chunk seam that drops or doubles a unit shows.
void CountRuleTest::longTextCountsPairsAcrossEveryPosition() {
    for (std::size_t offset = 0; offset < 70; ++offset) {
        std::u16string text(offset, u'字');
        text += u"\r\n \u3000";
        // The filler shrinks as the offset grows, so the length stays at offset + 4 + (131 -
        // offset) = 135 and just the place of the four dropped units moves. Exclusion has to give
        // 131 each time.
        text.append(131 - offset, u'x');
        const auto length = static_cast<std::int32_t>(text.size());
        QCOMPARE(countCharacters(text, CountRule::Plain), length);
        QCOMPARE(countCharacters(text, CountRule::Exclusion), length - 4);
    }
}

// Texts where every unit or every other one drops, long enough for many of the pass's chunks:
// the partial sums reach their largest, and pairs sit astride every seam in both alignments.
void CountRuleTest::denseTextsSpanManyChunks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("exclusion");
    QTest::newRow("spaces only") << QString(200'000, QLatin1Char(' ')) << 0;
    QTest::newRow("full-width spaces only") << QString(200'000, QChar(0x3000)) << 0;
    QTest::newRow("CR LF pairs only") << QStringLiteral("\r\n").repeated(100'000) << 0;
    // The leading x puts each CR at an odd index, so a seam at an even index splits a pair here,
    // where in the row above it falls between two. Of 200,001 units the x alone counts.
    QTest::newRow("CR LF pairs after one unit")
        << QStringLiteral("x") + QStringLiteral("\r\n").repeated(100'000) << 1;
    QTest::newRow("lone LFs count") << QString(200'000, QLatin1Char('\n')) << 200'000;
}

void CountRuleTest::denseTextsSpanManyChunks() {
    QFETCH(QString, text);
    QFETCH(int, exclusion);
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    // Plain needs no column of its own: its result is the number of units.
    QCOMPARE(countCharacters(view, CountRule::Plain), int(text.size()));
    QCOMPARE(countCharacters(view, CountRule::Exclusion), exclusion);
}

QTEST_APPLESS_MAIN(CountRuleTest)
#include "count_rule_test.moc"
