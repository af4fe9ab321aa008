/*
 * Checks the byte format of a recovery copy in both directions. What encodeRecoveryCopy writes,
 * decodeRecoveryCopy must read back as an equal copy, and bytes that were cut, lengthened or
 * changed must give a stated problem instead of a copy. Both tests start from sampleCopy: one
 * replaces its text and encoding in each row, the other damages its encoded bytes.
 */
#include "platform/services/recovery_format.h"

#include <QTest>

using namespace harunami;

namespace {

RecoveryCopy sampleCopy() {
    RecoveryCopy copy;
    copy.text = QStringLiteral("日本語の\u00A0文章\r\n𠮷野家\r\n");
    copy.filePath = QStringLiteral("/home/writer/原稿.txt");
    copy.encoding = {Encoding::Cp932, false, {{u'≒', 0x8790}, {u'纊', 0xED40}}};
    // Anchor and caret differ, so a format that swapped them or stored just one would fail the
    // comparison.
    copy.anchor = 3;
    copy.caret = 9;
    copy.title = QStringLiteral("/home/writer/原稿.txt - 文字数カウンターはるなみ");
    return copy;
}

} // namespace

class RecoveryFormatTest : public QObject {
    Q_OBJECT
private slots:
    void aCopyReadsBackExactly_data();
    void aCopyReadsBackExactly();
    void badBytesAreNoCopy_data();
    void badBytesAreNoCopy();
};

void RecoveryFormatTest::aCopyReadsBackExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::newRow("prose with a surrogate pair and a no-break space")
        << sampleCopy().text << int(Encoding::Cp932) << false;
    QTest::newRow("separators, noncharacters and NUL")
        << QStringLiteral("a\u2028b\u2029c") + QChar(0xFDD0) + QChar(0xFDD1) + QChar(0) +
               QStringLiteral("d")
        << int(Encoding::Utf8) << true;
    // A lone surrogate has no valid UTF-8 form, and a conversion through UTF-8 would replace it.
    // The text has to be stored so that even such units survive.
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00)
                                     << int(Encoding::Utf16Le) << true;
    QTest::newRow("a leading byte-order mark")
        << QStringLiteral("\uFEFFあ") << int(Encoding::Utf16Be) << false;
}

void RecoveryFormatTest::aCopyReadsBackExactly() {
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(bool, bom);
    RecoveryCopy copy = sampleCopy();
    copy.text = text;
    copy.encoding.encoding = Encoding(encoding);
    copy.encoding.bom = bom;
    const RecoveryRead read = decodeRecoveryCopy(encodeRecoveryCopy(copy));
    QVERIFY2(read.copy.has_value(), qPrintable(read.problem));
    QCOMPARE(*read.copy, copy);
    // Compared on its own too, so that a text ended at its NUL shows up as a wrong length.
    QCOMPARE(read.copy->text.size(), text.size());
}

void RecoveryFormatTest::badBytesAreNoCopy_data() {
    const QByteArray whole = encodeRecoveryCopy(sampleCopy());
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the literal begins with a NUL: 2 bytes, 7 letters and 1 byte
    // make 10.
    QTest::newRow("garbage") << QByteArray("\x00\x01garbage\xff", 10);
    QTest::newRow("a text file") << QByteArray("日本語の文章\r\n");
    QTest::newRow("the first line only") << whole.left(whole.indexOf('\n') + 1);
    // The version follows the line feed and has its low byte in fourth place, so this keeps just
    // two of its bytes.
    QTest::newRow("cut inside the version") << whole.left(whole.indexOf('\n') + 3);
    QTest::newRow("cut in the middle") << whole.left(whole.size() / 2);
    QTest::newRow("cut one byte short") << whole.chopped(1);
    QTest::newRow("a byte more") << whole + '\0';
    QByteArray flipped = whole;
    // Flipping one bit makes the byte differ for certain while the size stays the same, so a check
    // of lengths alone would not notice.
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x20);
    QTest::newRow("one byte changed") << flipped;
    QByteArray otherVersion = whole;
    // The row means another version only as long as the current one is not 2.
    otherVersion[whole.indexOf('\n') + 4] = 2; // the version's low byte
    QTest::newRow("another version") << otherVersion;
}

void RecoveryFormatTest::badBytesAreNoCopy() {
    QFETCH(QByteArray, bytes);
    const RecoveryRead read = decodeRecoveryCopy(bytes);
    QVERIFY(!read.copy.has_value());
    QVERIFY(!read.problem.isEmpty());
}

QTEST_GUILESS_MAIN(RecoveryFormatTest)
#include "recovery_format_test.moc"
