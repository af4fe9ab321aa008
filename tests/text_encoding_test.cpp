/*
 * Table-driven tests for turning a file's bytes into text and back. One test gives each row's
 * bytes to decodeText, checks the encoding, mark flag and text, decodes an owned copy by move, and
 * encodes the result back. The other starts from text and a chosen encoding and checks the bytes
 * of encodeText against the count of findUnencodable. Each _data method fills the table that QTest
 * hands row by row to its namesake, so column names and types must match the QFETCH lines there.
 */
#include "platform/codec/code_page_932.h"
#include "platform/codec/text_encoding.h"

#include <QTest>

using namespace harunami;

// Lets addColumn and QFETCH carry an Encoding; the macro has to stand outside any namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(harunami::Encoding)

namespace {

// fromHex skips characters that are not hex digits, so spaces may group the bytes: "fffe 4230"
// gives the four bytes FF FE 42 30.
QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

} // namespace

// How a file's bytes decide its encoding, and that what a file decodes to without a
// replacement character writes back as the same bytes.
class TextEncodingTest : public QObject {
    Q_OBJECT
private slots:
    void decidesTheEncoding_data();
    void decidesTheEncoding();
    void writesWhatTheEncodingCanHold_data();
    void writesWhatTheEncodingCanHold();
};

void TextEncodingTest::decidesTheEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("text"); // null: code page 932's reading of every byte
    // The null text makes the test compare with decodeCp932 over all the bytes, so these rows
    // check which encoding is chosen, not the character table.
    const auto cp932 = [](const char* name, const QByteArray& bytes) {
        QTest::newRow(name) << bytes << Encoding::Cp932 << false << QString();
    };
    const QString aiu = QStringLiteral("あいうABC");
    QTest::newRow("nominal: UTF-8") << aiu.toUtf8() << Encoding::Utf8 << false << aiu;
    QTest::newRow("nominal: UTF-8 with its mark, which is no character")
        << hex("efbbbf") + aiu.toUtf8() << Encoding::Utf8 << true << aiu;
    QTest::newRow("nominal: UTF-16 little-endian")
        << hex("fffe 4230 4430 4630 0d00 0a00") << Encoding::Utf16Le << true
        << QStringLiteral("あいう\r\n");
    // D842 DFB7 is a surrogate pair: 0x10000 + (0x42 << 10) + 0x3B7 = U+20BB7, one character in
    // two code units.
    QTest::newRow("nominal: UTF-16 big-endian")
        << hex("feff 3042 0041 d842 dfb7") << Encoding::Utf16Be << true << QStringLiteral("あA𠮷");
    cp932("nominal: code page 932", hex("82a0 82a2 82a4 41"));
    // These read as ≒纊ⅰⅠ, which a new text writes as 81E0 FA5C FA40 8754. To give the file's own
    // bytes back, the decoded encoding must carry more than its kind and mark.
    cp932("code page 932 in forms Windows does not write", hex("8790 ed40 eeef fa4a 0d0a"));
    cp932("empty file", {});
    cp932("ASCII alone stays code page 932", "abc\r\n");
    QTest::newRow("UTF-8 mark alone")
        << hex("efbbbf") << Encoding::Utf8 << true << QStringLiteral("");
    QTest::newRow("UTF-16 mark alone")
        << hex("fffe") << Encoding::Utf16Le << true << QStringLiteral("");
    QTest::newRow("UTF-8 mark on ASCII")
        << hex("efbbbf 61") << Encoding::Utf8 << true << QStringLiteral("a");
    // Only the first mark is taken off; the second stays in the text as U+FEFF, or writing back
    // would lose three bytes.
    QTest::newRow("a second mark is a character")
        << hex("efbbbf efbbbf 61") << Encoding::Utf8 << true << QStringLiteral("\uFEFFa");
    QTest::newRow("UTF-8: NUL bytes")
        << hex("61 00 e38182 00") << Encoding::Utf8 << false
        << (QStringLiteral("a") + QChar(0) + QStringLiteral("あ") + QChar(0));
    QTest::newRow("UTF-8: four bytes")
        << hex("f0a0aeb7") << Encoding::Utf8 << false << QStringLiteral("𠮷");
    // ﾃｩ in code page 932 is é in UTF-8: every such file opens as UTF-8.
    QTest::newRow("ambiguous: C3 A9 is UTF-8")
        << hex("c3a9") << Encoding::Utf8 << false << QStringLiteral("é");
    // A decoder that fails half way gives way to code page 932 for the whole file.
    cp932("UTF-8, then one code page 932 character", hex("c3a9 82a0"));
    // E38182 is complete, but E381 lacks its third byte, and an unfinished sequence at the end
    // counts as a failure too.
    cp932("UTF-8 cut short at the end", hex("e38182 e381"));
    cp932("UTF-8 lead byte ending the file", hex("25 c3"));
    cp932("UTF-8 mark, then bytes that are not UTF-8", hex("efbbbf 82a0"));
    // C0 AF would spell U+002F, a slash, in two bytes where one is enough.
    cp932("UTF-8 overlong form", hex("c0af"));
    // ED A0 80 would spell U+D800.
    cp932("UTF-8 form of a surrogate", hex("eda080"));
    // F4 90 80 80 would spell U+110000, one past the last code point.
    cp932("UTF-8 beyond U+10FFFF", hex("f4908080"));
    cp932("UTF-16 with an odd byte", hex("fffe 4230 41"));
    // Little-endian D800 is followed by U+0041, not by a low surrogate. The mark's bytes are then
    // read as code page 932 as well.
    cp932("UTF-16 with a lone surrogate", hex("fffe 00d8 4100"));
    cp932("UTF-16 ending in a high surrogate", hex("feff 0041 d842"));
    // Longer than a stretch that a code page 932 decoding gives back at a time.
    const QByteArray stretch(kCp932GivenBackBytes, 'a');
    // The failure comes only after kCp932GivenBackBytes + 2 good bytes, and the first two must
    // still be read again as code page 932.
    cp932("UTF-8 past a stretch, then a code page 932 character",
          hex("c3a9") + stretch + hex("82a0"));
    // Lead byte 82 is the last byte of the first stretch and A0 the first of the next, so the pair
    // must survive the cut.
    cp932("code page 932, a pair across a stretch's end",
          stretch.left(stretch.size() - 1) + hex("82a0 0d0a") + stretch);
    QTest::newRow("UTF-8 past a stretch") << hex("e38182") + stretch << Encoding::Utf8 << false
                                          << QStringLiteral("あ") + QString::fromLatin1(stretch);
}

void TextEncodingTest::decidesTheEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QString, text);
    const DecodedText decoded = decodeText(bytes);
    QCOMPARE(decoded.encoding.encoding, encoding);
    QCOMPARE(decoded.encoding.bom, bom);
    QCOMPARE(decoded.text, text.isNull() ? decodeCp932(bytes) : text);
    // Bytes taken over decode alike, whatever the decoding gives back on the way.
    QByteArray taken = bytes;
    // Copies of a QByteArray share their data; detaching makes this one the sole owner of its
    // buffer before it is moved in.
    taken.detach();
    const DecodedText takenOver = decodeText(std::move(taken));
    QVERIFY(takenOver.text == decoded.text);
    QVERIFY(takenOver.encoding == decoded.encoding);
    QVERIFY(taken.isEmpty());
    // A replacement character no longer tells which bytes it stood for, so such rows cannot be
    // written back.
    if (!decoded.text.contains(QChar::ReplacementCharacter)) {
        // Every byte was read: written back, the text gives the same file.
        QCOMPARE(encodeText(decoded.text, decoded.encoding).toHex(' '), bytes.toHex(' '));
    }
}

void TextEncodingTest::writesWhatTheEncodingCanHold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("unencodable");
    const QString foreign = QStringLiteral("한😀");
    // DC00 has no high surrogate before it and D800 no low one after it, while the emoji between
    // them is a whole pair that must stay intact.
    const QString lone = QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("😀") + QChar(0xD800);
    QTest::newRow("nominal: UTF-8 holds what code page 932 lacks")
        << foreign << Encoding::Utf8 << false << hex("ed959c f09f9880") << 0;
    // The emoji is two code units but one character: it gives one question mark and counts once,
    // so the total is 2.
    QTest::newRow("nominal: code page 932 does not")
        << foreign << Encoding::Cp932 << false << hex("3f 3f") << 2;
    QTest::newRow("UTF-16 little-endian with its mark")
        << foreign << Encoding::Utf16Le << true << hex("fffe 5cd5 3dd8 00de") << 0;
    QTest::newRow("UTF-16 big-endian without a mark")
        << foreign << Encoding::Utf16Be << false << hex("d55c d83d de00") << 0;
    QTest::newRow("UTF-8 writes a lone surrogate as ?")
        << lone << Encoding::Utf8 << true << hex("efbbbf 61 3f f09f9880 3f") << 2;
    QTest::newRow("UTF-16 writes a lone surrogate as ?")
        << lone << Encoding::Utf16Be << true << hex("feff 0061 003f d83d de00 003f") << 2;
    QTest::newRow("code page 932 of a new text: the forms Windows writes")
        << QStringLiteral("≒纊ⅰⅠ") << Encoding::Cp932 << false << hex("81e0 fa5c fa40 8754") << 0;
    QTest::newRow("code page 932 never writes a mark")
        << QStringLiteral("あ") << Encoding::Cp932 << true << hex("82a0") << 0;
}

void TextEncodingTest::writesWhatTheEncodingCanHold() {
    QFETCH(QString, text);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, bytes);
    QFETCH(int, unencodable);
    QCOMPARE(encodeText(text, {encoding, bom}).toHex(' '), bytes.toHex(' '));
    // The count takes the encoding without the mark flag, and must agree with the question marks
    // that encodeText puts in.
    QCOMPARE(findUnencodable(text, encoding).count, unencodable);
}

QTEST_APPLESS_MAIN(TextEncodingTest)
#include "text_encoding_test.moc"
