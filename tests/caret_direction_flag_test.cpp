#include "platform/text_view/private/caret_direction_flag.h"

#include <QTest>

// Whether a paragraph needs the caret's direction flag, read quickly past the characters that
// cannot start the bidi algorithm.
class CaretDirectionFlagTest : public QObject {
    Q_OBJECT
private slots:
    void everyCharacterAsItsDirectionSays();
    void longTextFindsItsOneRightToLeftCharacter();
};

void CaretDirectionFlagTest::everyCharacterAsItsDirectionSays() {
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar c(char16_t(unit), 0);
        const QChar one[] = {c};
        if (harunami::runsBidi(QStringView(one, 1), false) != harunami::startsBidi(c)) {
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(unit), 4, 16, QLatin1Char('0'))));
        }
    }
}

void CaretDirectionFlagTest::longTextFindsItsOneRightToLeftCharacter() {
    QString text = QString(100000, QChar(0x3042)); // あ
    QVERIFY(!harunami::runsBidi(text, false));
    QVERIFY(harunami::runsBidi(text, true));
    text[77777] = QChar(0x05D0); // Hebrew alef
    QVERIFY(harunami::runsBidi(text, false));
}

QTEST_MAIN(CaretDirectionFlagTest)
#include "caret_direction_flag_test.moc"
