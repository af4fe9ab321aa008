/*
 * Checks the two conversions between stored text and 16-bit numbers, each with a table of rows and
 * one function that runs per row. They treat the range differently: parsing rejects a number
 * outside -32768 to 32767, while writing a size moves it to the nearest end, so the text written
 * is one that parsing accepts.
 */
#include "main_window/settings/stored_number.h"

#include <QTest>

using harunami::parseStoredNumber;
using harunami::storedSizeText;

class StoredNumberTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void sizeText_data();
    void sizeText();
};

void StoredNumberTest::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("nominal: 400") << "400" << true << 400;
    QTest::newRow("nominal: 0") << "0" << true << 0;
    QTest::newRow("negative") << "-15" << true << -15;
    // Read as octal, 0400 would be 256.
    QTest::newRow("leading zeros are still decimal") << "0400" << true << 400;
    QTest::newRow("edge: highest") << "32767" << true << 32767;
    QTest::newRow("edge: lowest") << "-32768" << true << -32768;
    // In rows that are not valid the last column only fills the place; parse() does not compare
    // it.
    QTest::newRow("edge: one above the range") << "32768" << false << 0;
    QTest::newRow("edge: one below the range") << "-32769" << false << 0;
    QTest::newRow("robustness: empty") << "" << false << 0;
    QTest::newRow("robustness: lone minus") << "-" << false << 0;
    QTest::newRow("robustness: abc") << "abc" << false << 0;
    QTest::newRow("robustness: 99999") << "99999" << false << 0;
    QTest::newRow("robustness: leading blank") << " 400" << false << 0;
    QTest::newRow("robustness: trailing blank") << "400 " << false << 0;
    QTest::newRow("robustness: plus sign") << "+400" << false << 0;
    QTest::newRow("robustness: hex") << "0x190" << false << 0;
    QTest::newRow("robustness: decimal point") << "400.0" << false << 0;
    // These are digits in Unicode, but only the ASCII ones count.
    QTest::newRow("robustness: full-width digits") << "４００" << false << 0;
    // A value far past any integer type must be refused, not wrapped round into the range.
    QTest::newRow("robustness: huge run of digits")
        << QString(1000000, QLatin1Char('9')) << false << 0;
    // The value decides, not the length: any number of zeros is still 0.
    QTest::newRow("robustness: huge run of zeros")
        << QString(100000, QLatin1Char('0')) << true << 0;
}

void StoredNumberTest::parse() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint16> parsed = parseStoredNumber(text);
    QCOMPARE(parsed.has_value(), valid);
    // An empty optional must not be dereferenced, so the value is compared only where one is
    // expected.
    if (valid) {
        QCOMPARE(*parsed, value);
    }
}

void StoredNumberTest::sizeText_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<QString>("text");
    QTest::newRow("nominal: whole") << 8430 << "8430";
    QTest::newRow("edge: highest") << 32767 << "32767";
    // Cutting 40000 down to 16 bits would give -25536, a negative size; the nearest end is kept
    // instead.
    QTest::newRow("edge: too wide for 16 bits keeps the highest") << 40000 << "32767";
    QTest::newRow("edge: one past the highest") << 32768 << "32767";
    QTest::newRow("edge: below the lowest keeps the lowest") << -40000 << "-32768";
}

void StoredNumberTest::sizeText() {
    QFETCH(int, twips);
    QFETCH(QString, text);
    QCOMPARE(storedSizeText(twips), text);
}

// Both functions work on plain text and numbers, so the test runs without an application object.
QTEST_APPLESS_MAIN(StoredNumberTest)
#include "stored_number_test.moc"
