// Inputs the fuzzers in fuzz/ found to break a property, kept as ordinary tests so that the
// normal and the sanitizer builds both guard against their return.

#include "platform/text_area.h"

#include <QTest>

#include <climits>

using harunami::TextArea;

class FuzzRegressionTest : public QObject {
    Q_OBJECT
private slots:
    void selectionReachingPastIntMaxClampsToTheEnd_data();
    void selectionReachingPastIntMaxClampsToTheEnd();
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

QTEST_MAIN(FuzzRegressionTest)
#include "fuzz_regression_test.moc"
