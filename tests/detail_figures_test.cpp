/*
 * Checks the arithmetic behind the detail figures without opening a window. sheetFigures splits a
 * character count into full sheets and the characters left over; countFromText reads a text of
 * digits as a count and gives 0 for the texts it does not accept. Both are driven by tables, with
 * rows at the 32-bit limits and for unusable input.
 */
#include "count/detail_figures.h"

#include <QTest>

#include <string>

using harunami::countFromText;
using harunami::sheetFigures;

class DetailFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
    void countText_data();
    void countText();
};

// In each row sheets * sheetSize + remainder gives back the count: 4 * 200 + 100 = 900, and at the
// limit 5368709 * 400 + 47 = 2147483647.
void DetailFiguresTest::sheets_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("sheetSize");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("remainder");
    QTest::newRow("nominal: 0 of 400") << 0 << 400 << 0 << 0;
    QTest::newRow("nominal: 400 of 400 is one sheet") << 400 << 400 << 1 << 0;
    QTest::newRow("nominal: 401 of 400") << 401 << 400 << 1 << 1;
    QTest::newRow("nominal: 399 of 400 truncates") << 399 << 400 << 0 << 399;
    QTest::newRow("nominal: 900 of 200") << 900 << 200 << 4 << 100;
    QTest::newRow("nominal: 900 of 800") << 900 << 800 << 1 << 100;
    QTest::newRow("32-bit: largest count") << 2147483647 << 400 << 5368709 << 47;
    QTest::newRow("32-bit: largest count, largest sheet size") << 2147483647 << 32767 << 65538 << 1;
    // Integer division by 0 is undefined, so this size has to be caught before dividing; the whole
    // count is then left over.
    QTest::newRow("robustness: sheet size 0 holds no sheet") << 900 << 0 << 0 << 900;
    QTest::newRow("robustness: negative sheet size holds no sheet") << 900 << -200 << 0 << 900;
    QTest::newRow("robustness: sheet size -1 with the largest count")
        << 2147483647 << -1 << 0 << 2147483647;
}

void DetailFiguresTest::sheets() {
    QFETCH(int, count);
    QFETCH(int, sheetSize);
    QFETCH(int, sheets);
    QFETCH(int, remainder);
    const harunami::SheetFigures figures = sheetFigures(count, sheetSize);
    QCOMPARE(figures.sheets, sheets);
    QCOMPARE(figures.remainder, remainder);
}

void DetailFiguresTest::countText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("nominal: digits") << QStringLiteral("901") << 901;
    QTest::newRow("nominal: zero") << QStringLiteral("0") << 0;
    QTest::newRow("32-bit: largest") << QStringLiteral("2147483647") << 2147483647;
    QTest::newRow("robustness: empty reads 0") << QString() << 0;
    // One past the largest int: the result is 0, neither wrapped to a negative number nor held at
    // 2147483647.
    QTest::newRow("robustness: past 32 bits reads 0") << QStringLiteral("2147483648") << 0;
    QTest::newRow("robustness: far past 64 bits reads 0")
        << QStringLiteral("99999999999999999999999") << 0;
    QTest::newRow("robustness: sign reads 0") << QStringLiteral("-5") << 0;
    QTest::newRow("robustness: space reads 0") << QStringLiteral(" 5") << 0;
    // A digit in Unicode, but not one of the ASCII digits 0 to 9.
    QTest::newRow("robustness: full-width digit reads 0") << QStringLiteral("５") << 0;
}

void DetailFiguresTest::countText() {
    QFETCH(QString, text);
    QFETCH(int, count);
    const std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size()));
    QCOMPARE(countFromText(units), count);
}

QTEST_APPLESS_MAIN(DetailFiguresTest)
#include "detail_figures_test.moc"
