/*
 * Checks the code page 932 codec against two mapping lists, one per direction, and against
 * hand-written byte sequences. initTestCase loads the lists once into members that the four
 * exhaustive tests then read, so their totals stand on the list sizes fixed there. Between them
 * these tests visit each listed row, each unlisted UTF-16 unit and each lead and trail combination
 * the decode list leaves out. The table-driven tests cover what single rows cannot show:
 * surrogates, broken sequences, and files holding other byte forms of a character, which
 * Cp932Forms carries from decoding to encoding.
 */
#include "platform/codec/code_page_932.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QTest>

#include <initializer_list>
#include <utility>

using harunami::cp932ByteLength;
using harunami::Cp932Forms;
using harunami::decodeCp932;
using harunami::encodeCp932;
using harunami::findUnmappable;
using harunami::kCp932GivenBackBytes;

namespace {

// One row of a mapping list: a byte sequence and the code unit on the other side.
struct Mapping {
    QByteArray bytes;
    char16_t unit;
};

// Reads the mapping list <name> beside the generated tables: "hex<TAB>hex" rows below "#" comments.
// `bytesFirst` tells which column holds the bytes.
QList<Mapping> readMappings(const char* name, bool bytesFirst) {
    QFile file(QStringLiteral(HARUNAMI_CP932_LISTS_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", name);
    }
    QList<Mapping> rows;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QList<QByteArray> fields = line.split('\t');
        const QByteArray& bytes = bytesFirst ? fields.at(0) : fields.at(1);
        const QByteArray& unit = bytesFirst ? fields.at(1) : fields.at(0);
        // For example, the fields 82a0 and 3042 become the two bytes 82 A0 and the unit U+3042,
        // whichever column each came from.
        rows.append(
            {QByteArray::fromHex(bytes), static_cast<char16_t>(unit.toUShort(nullptr, 16))});
    }
    return rows;
}

// Built from the QChar itself, so U+0000 and a lone surrogate both stay a string of one unit.
QString unitText(char16_t unit) {
    return QString(QChar(unit));
}

// Code units as they are, lone surrogates included.
QString units(std::initializer_list<char16_t> codes) {
    QString text;
    for (const char16_t code : codes) {
        text.append(QChar(code));
    }
    return text;
}

// fromHex skips what is not a hex digit, so the spaces in the tables just group the bytes: "82a0
// 61" gives three bytes.
QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// The JIS characters written one way: typed as JIS's code point, read back as Windows'.
struct OneWayCharacter {
    char16_t typed;
    const char* bytes;
    char16_t readBack;
};
// The order is that of the encode list's rows, because everyEncodeRowRoundTrips collects the
// exceptions in list order and compares the two by position. In the first entry U+00A2 is written
// as 81 91, and 81 91 reads back as U+FFE0.
constexpr OneWayCharacter kOneWayCharacters[] = {
    {u'\u00a2', "8191", u'\uffe0'}, {u'\u00a3', "8192", u'\uffe1'}, {u'\u00ac', "81ca", u'\uffe2'},
    {u'\u2014', "815c", u'\u2015'}, {u'\u2016', "8161", u'\u2225'}, {u'\u2212', "817c", u'\uff0d'},
    {u'\u301c', "8160", u'\uff5e'},
};

QString describe(const QByteArray& bytes, char16_t unit) {
    return QStringLiteral("bytes %1, U+%2")
        .arg(QString::fromLatin1(bytes.toHex(' ')))
        .arg(unit, 4, 16, QLatin1Char('0'));
}

} // namespace

class CodePage932Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyDecodeRowRoundTrips();
    void everyEncodeRowRoundTrips();
    void everyOtherCodeUnitEncodesAsQuestionMark();
    void everyOtherPairDecodesToReplacement();
    void encodes_data();
    void encodes();
    void writesJisCharactersOneWay_data();
    void writesJisCharactersOneWay();
    void decodes_data();
    void decodes();
    void writesTheFileForms_data();
    void writesTheFileForms();
    void bytesTakenOverDecodeAsRead_data();
    void bytesTakenOverDecodeAsRead();
    void ignoresFormsThatAreNotTheCharacters_data();
    void ignoresFormsThatAreNotTheCharacters();
    void findsUnmappable_data();
    void findsUnmappable();
    void byteLengthOfLongMixedText();

private:
    QList<Mapping> decodeRows_;
    QList<Mapping> encodeRows_;
    // Index over encodeRows_ by code unit; the exhaustive tests use it to ask whether a unit is
    // listed and which bytes it prefers.
    QHash<char16_t, QByteArray> encodedBytes_;
};

// The two sizes are repeated as plain numbers in later totals, so a change of a list means
// changing those as well. If a comparison fails here, QtTest runs none of the other tests. The
// decode list is longer because several sequences can share a unit, as EE EF and FA 40 do with ⅰ.
void CodePage932Test::initTestCase() {
    decodeRows_ = readMappings("cp932-decode.tsv", true);
    encodeRows_ = readMappings("cp932-encode.tsv", false);
    QCOMPARE(decodeRows_.size(), 9800);
    QCOMPARE(encodeRows_.size(), 9409);
    for (const Mapping& row : std::as_const(encodeRows_)) {
        encodedBytes_.insert(row.unit, row.bytes);
    }
}

// Each listed sequence decodes to its code unit, and that unit encodes to the sequence the
// encode list prefers (itself, unless another sequence decodes to the same unit).
void CodePage932Test::everyDecodeRowRoundTrips() {
    for (const Mapping& row : std::as_const(decodeRows_)) {
        const QString where = describe(row.bytes, row.unit);
        QVERIFY2(decodeCp932(row.bytes) == unitText(row.unit), qPrintable(where));
        QVERIFY2(encodedBytes_.contains(row.unit), qPrintable(where));
        // EE EF, for instance, decodes to ⅰ, whose preferred bytes are FA 40, so the round trip
        // ends in FA 40 and not where it began.
        QVERIFY2(encodeCp932(unitText(row.unit)) == encodedBytes_.value(row.unit),
                 qPrintable(where));
    }
}

// Each listed code unit encodes to its bytes, which decode back to it, except for the JIS
// characters written one way, whose bytes decode to another unit that encodes to them too.
void CodePage932Test::everyEncodeRowRoundTrips() {
    QList<char16_t> oneWay;
    for (const Mapping& row : std::as_const(encodeRows_)) {
        const QString where = describe(row.bytes, row.unit);
        QVERIFY2(encodeCp932(unitText(row.unit)) == row.bytes, qPrintable(where));
        QVERIFY2(cp932ByteLength(unitText(row.unit)) == row.bytes.size(), qPrintable(where));
        QVERIFY2(findUnmappable(unitText(row.unit)).count == 0, qPrintable(where));
        const QString back = decodeCp932(row.bytes);
        // A mismatch is collected rather than failed at once, but the bytes still have to be
        // stable: the unit read back must encode to the same sequence. U+00A2 goes to 81 91, comes
        // back as U+FFE0 and goes to 81 91 again.
        if (back != unitText(row.unit)) {
            oneWay.append(row.unit);
            QVERIFY2(encodeCp932(back) == row.bytes, qPrintable(where));
        }
    }
    QList<char16_t> expected;
    for (const OneWayCharacter& character : kOneWayCharacters) {
        expected.append(character.typed);
    }
    QCOMPARE(oneWay, expected);
}

// No best-fit substitutes: what the list leaves out, surrogates included, becomes "?".
void CodePage932Test::everyOtherCodeUnitEncodesAsQuestionMark() {
    int unlisted = 0;
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const auto code = static_cast<char16_t>(unit);
        if (encodedBytes_.contains(code)) {
            continue;
        }
        ++unlisted;
        const QString where = describe({}, code);
        QVERIFY2(encodeCp932(unitText(code)) == "?", qPrintable(where));
        QVERIFY2(cp932ByteLength(unitText(code)) == 1, qPrintable(where));
        QVERIFY2(findUnmappable(unitText(code)).count == 1, qPrintable(where));
    }
    // Comes to 56127, and holds just when the 9409 encode rows name 9409 different units; a
    // repeated unit would raise the number.
    QCOMPARE(unlisted, 0x10000 - 9409);
}

// Every lead byte with every trail byte: a pair the list leaves out is one U+FFFD.
void CodePage932Test::everyOtherPairDecodesToReplacement() {
    QHash<QByteArray, char16_t> decoded;
    for (const Mapping& row : std::as_const(decodeRows_)) {
        decoded.insert(row.bytes, row.unit);
    }
    int undefined = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            QByteArray pair;
            pair.append(static_cast<char>(lead)).append(static_cast<char>(trail));
            // 7F is no trail byte: after a lead byte it is read on its own, so such input gives
            // two characters, not one U+FFFD. A row of decodes_data covers it.
            if (trail == 0x7F || decoded.contains(pair)) {
                continue;
            }
            ++undefined;
            QVERIFY2(decodeCp932(pair) == QStringLiteral("\uFFFD"),
                     qPrintable(describe(pair, 0xFFFD)));
        }
    }
    // The lead bytes 81 to 9F and E0 to FC are 31 + 29 = 60; the trail bytes 40 to FC without 7F
    // are 188, which makes 11280 pairs. Of the 9800 decode rows 196 are single bytes, the 256
    // values less the 60 lead bytes, so 9604 pairs are listed and 1676 are not.
    QCOMPARE(undefined, 60 * 188 - (9800 - 196));
}

void CodePage932Test::encodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nominal: empty") << QString() << QByteArray();
    QTest::newRow("nominal: あ a CR LF is 5 bytes")
        << QStringLiteral("あa\r\n") << hex("82a0 61 0d0a");
    QTest::newRow("nominal: ten spaces") << QString(10, QLatin1Char(' ')) << QByteArray(10, ' ');
    QTest::newRow("nominal: half-width katakana are 1 byte")
        << QStringLiteral("ｱ｡ﾟ") << hex("b1 a1 df");
    // QStringLiteral takes its length from the literal, so the leading NUL is part of the text and
    // not its end.
    QTest::newRow("ASCII: NUL, 0x1A, 0x1C and 0x7F one to one")
        << QStringLiteral("\u0000\u001a\u001c\u007f") << hex("00 1a 1c 7f");
    QTest::newRow("ASCII: backslash, tilde and question mark stay")
        << QStringLiteral("\\~?") << hex("5c 7e 3f");
    QTest::newRow("NEC special: ①") << QStringLiteral("①") << hex("8740");
    QTest::newRow("NEC special: ㈱ over its IBM twin FA58") << QStringLiteral("㈱") << hex("878a");
    QTest::newRow("NEC special: Ⅰ over its IBM twin FA4A") << QStringLiteral("Ⅰ") << hex("8754");
    // Windows writes the IBM extension, never the NEC-selected rows ED and EE.
    QTest::newRow("IBM extension: ⅰ over EEEF") << QStringLiteral("ⅰ") << hex("fa40");
    QTest::newRow("IBM extension: 髙 over EEE0") << QStringLiteral("髙") << hex("fbfc");
    QTest::newRow("IBM extension: 纊 over ED40") << QStringLiteral("纊") << hex("fa5c");
    QTest::newRow("JIS row 2: ≒ over NEC 8790") << QStringLiteral("≒") << hex("81e0");
    QTest::newRow("Windows-31J: ～ U+FF5E") << QStringLiteral("\uff5e") << hex("8160");
    QTest::newRow("Windows-31J: ∥ U+2225") << QStringLiteral("\u2225") << hex("8161");
    QTest::newRow("Windows-31J: － U+FF0D") << QStringLiteral("\uff0d") << hex("817c");
    QTest::newRow("Windows-31J: ￢ U+FFE2 over EEF9 and FA54")
        << QStringLiteral("\uffe2") << hex("81ca");
    QTest::newRow("Windows-31J: ￠ U+FFE0 and ― U+2015")
        << QStringLiteral("\uffe0\u2015") << hex("8191 815c");
    // Ten lead bytes, F0 to F9, with 188 trail bytes each hold 1880 units, so the area runs from
    // U+E000 to U+E757; U+E758 lies just past it and becomes "?".
    QTest::newRow("user-defined area: first and last")
        << QStringLiteral("\ue000\ue757\ue758") << hex("f040 f9fc 3f");
    QTest::newRow("single bytes Windows adds: 80, A0, FD-FF")
        << QStringLiteral("\u0080\uf8f0\uf8f1\uf8f2\uf8f3") << hex("80 a0 fd fe ff");
    QTest::newRow("unmappable: emoji is one ?") << QStringLiteral("a😀b") << hex("61 3f 62");
    QTest::newRow("unmappable: 𠮷 is one ?") << QStringLiteral("𠮷") << hex("3f");
    QTest::newRow("unmappable: Hangul syllable") << QStringLiteral("한") << hex("3f");
    QTest::newRow("unmappable: U+FFFD") << QStringLiteral("\ufffd") << hex("3f");
    QTest::newRow("robustness: lone high surrogate")
        << (QStringLiteral("a") + QChar(0xd800)) << hex("61 3f");
    QTest::newRow("robustness: lone low surrogate")
        << (QString(QChar(0xdc00)) + QStringLiteral("あ")) << hex("3f 82a0");
    // The first high unit has no partner and is replaced alone; the next two units form a pair and
    // give the second "?".
    QTest::newRow("robustness: high, then a pair")
        << units({0xd83d, 0xd83d, 0xde00}) << hex("3f 3f");
    QTest::newRow("robustness: pair, then a lone low")
        << units({0xd83d, 0xde00, 0xde00}) << hex("3f 3f");
    QTest::newRow("robustness: low before high is no pair")
        << units({0xdc00, 0xd800}) << hex("3f 3f");
}

void CodePage932Test::encodes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeCp932(text).toHex(' '), bytes.toHex(' '));
    QCOMPARE(cp932ByteLength(text), bytes.size());
}

void CodePage932Test::writesJisCharactersOneWay_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    for (const OneWayCharacter& character : kOneWayCharacters) {
        QTest::addRow("U+%04X", unsigned(character.typed))
            << unitText(character.typed) << hex(character.bytes) << unitText(character.readBack);
    }
}

// Written in Windows' bytes (2 each, never "?"), read back as Windows' code point, which is
// written in the same bytes; a file's own byte forms are kept beside them.
void CodePage932Test::writesJisCharactersOneWay() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    const QString text = QStringLiteral("a") + typed + QStringLiteral("ⅰ");
    // For U+00A2 this is 61 81 91 EE EF, 5 bytes. The length comes out the same with or without
    // the recorded forms, because a form swaps one two-byte sequence for another.
    const QByteArray written = hex("61") + bytes + hex("eeef");
    QCOMPARE(findUnmappable(text).count, 0);
    QCOMPARE(cp932ByteLength(text), written.size());
    const Cp932Forms fileForms{{u'ⅰ', 0xeeef}};
    QCOMPARE(encodeCp932(text, fileForms).toHex(' '), written.toHex(' '));
    Cp932Forms forms;
    QCOMPARE(decodeCp932(written, forms), QStringLiteral("a") + readBack + QStringLiteral("ⅰ"));
    // ⅰ alone is recorded: the JIS character's bytes are also the ones Windows writes for the unit
    // read back, so they are no deviation.
    QVERIFY(forms == fileForms);
    QCOMPARE(encodeCp932(readBack).toHex(' '), bytes.toHex(' '));
}

void CodePage932Test::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nominal: あ a CR LF") << hex("82a0 61 0d0a") << QStringLiteral("あa\r\n");
    QTest::newRow("nominal: half-width katakana") << hex("b1 a1 df") << QStringLiteral("ｱ｡ﾟ");
    QTest::newRow("ASCII: 0x1A 0x1C 0x7F one to one")
        << hex("1a 1c 7f") << QStringLiteral("\u001a\u001c\u007f");
    QTest::newRow("single bytes Windows adds: 80, A0, FD-FF")
        << hex("80 a0 fd fe ff") << QStringLiteral("\u0080\uf8f0\uf8f1\uf8f2\uf8f3");
    QTest::newRow("duplicates: NEC-selected and IBM ⅰ") << hex("eeef fa40") << QStringLiteral("ⅰⅰ");
    QTest::newRow("duplicates: three sequences of ￢")
        << hex("81ca eef9 fa54") << QStringLiteral("\uffe2\uffe2\uffe2");
    QTest::newRow("user-defined area: first and last")
        << hex("f040 f9fc") << QStringLiteral("\ue000\ue757");
    QTest::newRow("invalid: undefined pair is one U+FFFD")
        << hex("85 40 61") << QStringLiteral("\ufffda");
    QTest::newRow("invalid: lead byte without any pair")
        << hex("eb fc") << QStringLiteral("\ufffd");
    QTest::newRow("invalid: lead byte at the end") << hex("61 82") << QStringLiteral("a\ufffd");
    // A byte that cannot be a trail byte is not swallowed: the lead byte gives U+FFFD and 0D 0A
    // survive, so a damaged character does not join two lines.
    QTest::newRow("invalid: lead byte keeps a following CR LF")
        << hex("81 0d0a") << QStringLiteral("\ufffd\r\n");
    QTest::newRow("invalid: lead byte keeps a following 7F")
        << hex("81 7f") << QStringLiteral("\ufffd\u007f");
    QTest::newRow("invalid: lead byte keeps a following FD")
        << hex("9f fd") << QStringLiteral("\ufffd\uf8f1");
    // 81 82 is taken as a pair although 82 could start one of its own with A0; A0 is then left
    // over and read as a single byte.
    QTest::newRow("lead byte then a lead byte in the trail range is a pair")
        << hex("81 82 a0") << QStringLiteral("≠\uf8f0");
}

void CodePage932Test::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeCp932(bytes), text);
}

void CodePage932Test::writesTheFileForms_data() {
    QTest::addColumn<QByteArray>("bytes"); // the file
    QTest::addColumn<QString>("text");     // then written, unless null: the file's own text
    QTest::addColumn<int>("recorded");     // forms that differ from Windows' own
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("nominal: NEC row 13, NEC-selected and IBM forms are kept")
        << hex("8790 ed40 eeef fa4a") << QString() << 4 << hex("8790 ed40 eeef fa4a");
    QTest::newRow("nominal: the forms Windows writes record nothing")
        << hex("81e0 fa5c fa40 8754") << QString() << 0 << hex("81e0 fa5c fa40 8754");
    QTest::newRow("∵ in its NEC row 13 form among ASCII and kana")
        << hex("61 879a 82a0 0d0a") << QString() << 1 << hex("61 879a 82a0 0d0a");
    // One file, two forms of ⅰ: the first one seen is written for both.
    QTest::newRow("two forms of one character: EE EF first")
        << hex("eeef 61 fa40") << QString() << 1 << hex("eeef 61 eeef");
    // The first form seen is Windows' own, so nothing is recorded, and the later EE EF must not be
    // recorded either; both are written as FA 40.
    QTest::newRow("two forms of one character: FA 40 first")
        << hex("fa40 61 eeef") << QString() << 0 << hex("fa40 61 fa40");
    QTest::newRow("three forms of ￢: the first for all")
        << hex("fa54 81ca eef9") << QString() << 1 << hex("fa54 fa54 fa54");
    // ¬ U+00AC is a character of its own in the text, written as Windows writes it.
    QTest::newRow("edited: a typed ¬ U+00AC leaves the file's form of ￢ alone")
        << hex("fa54") << QStringLiteral("\u00ac\uffe2") << 1 << hex("81ca fa54");
    QTest::newRow("edited: a typed ⅰ takes the file's form, 髙 Windows' form")
        << hex("eeef") << QStringLiteral("ⅰ髙ⅰあ") << 1 << hex("eeef fbfc eeef 82a0");
    // Broken input is not restored: the bad pair and the lone lead byte are each read as U+FFFD
    // and written as "?", so 5 bytes become 4.
    QTest::newRow("invalid bytes before a form do not hide it")
        << hex("8540 ed40 81") << QString() << 1 << hex("3f ed40 3f");
}

void CodePage932Test::writesTheFileForms() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, recorded);
    QFETCH(QByteArray, written);
    Cp932Forms forms{{u'あ', 0x82a1}}; // left from an earlier file: replaced
    const QString decoded = decodeCp932(bytes, forms);
    QCOMPARE(decoded, decodeCp932(bytes));
    // The size also shows whether the entry left in forms was dropped. Encoding would not show it,
    // because 82 A1 does not decode to あ and such a form is ignored.
    QCOMPARE(int(forms.size()), recorded);
    const QString edited = text.isNull() ? decoded : text;
    QCOMPARE(encodeCp932(edited, forms).toHex(' '), written.toHex(' '));
    QCOMPARE(cp932ByteLength(edited), written.size());
}

void CodePage932Test::bytesTakenOverDecodeAsRead_data() {
    // ASCII up to the byte before the end of the first stretch given back, then `across`.
    QTest::addColumn<QByteArray>("across");
    QTest::addColumn<bool>("shared"); // another array holds the bytes too: they stay as they are
    QTest::newRow("a pair across a stretch's end") << hex("82a0 62") << false;
    QTest::newRow("a lone lead byte ending a stretch, CR LF after") << hex("81 0d0a") << false;
    QTest::newRow("a file's own form across a stretch's end") << hex("eeef fa40") << false;
    QTest::newRow("bytes another array shares") << hex("82a0 62") << true;
}

void CodePage932Test::bytesTakenOverDecodeAsRead() {
    QFETCH(QByteArray, across);
    QFETCH(bool, shared);
    // The padding puts the first byte of across at the end of the first stretch and its second
    // byte in the next one. The run of c, a full stretch long, keeps decoding going past that
    // seam, with a second copy of across behind it.
    const QByteArray file = QByteArray(kCp932GivenBackBytes - 1, 'a') + across +
                            QByteArray(kCp932GivenBackBytes, 'c') + across;
    Cp932Forms readForms;
    const QString read = decodeCp932(QByteArrayView(file), readForms);
    QByteArray taken = file;
    if (!shared) {
        // A plain copy of a QByteArray shares its data; detach() gives taken bytes of its own, so
        // the row covers an unshared array. Without it taken and file stay joined, which is the
        // shared case.
        taken.detach();
    }
    Cp932Forms takenForms;
    QVERIFY(decodeCp932(std::move(taken), takenForms) == read);
    QVERIFY(takenForms == readForms);
    QVERIFY(taken.isEmpty());
    // Built anew instead of kept as a QByteArray copy, because a copy would share the data and
    // change along with it.
    QVERIFY(file == QByteArray(kCp932GivenBackBytes - 1, 'a') + across +
                        QByteArray(kCp932GivenBackBytes, 'c') + across);
}

// A form counts only if it is a two-byte sequence that decodes to the character. Otherwise the
// entry is passed over and Windows' own bytes are written, FA 40 for ⅰ.
void CodePage932Test::ignoresFormsThatAreNotTheCharacters_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<uint>("form");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("nominal: its own form is written")
        << QStringLiteral("ⅰ") << 0xeeefu << hex("61 eeef 61");
    QTest::newRow("the form of another character")
        << QStringLiteral("ⅰ") << 0x82a0u << hex("61 fa40 61");
    QTest::newRow("a single byte") << QStringLiteral("ⅰ") << 0x41u << hex("61 fa40 61");
    QTest::newRow("a trail byte out of range")
        << QStringLiteral("ⅰ") << 0xfa7fu << hex("61 fa40 61");
    // U+FFFD is what an undefined pair reads as, but it is written as one "?".
    QTest::newRow("an undefined pair for U+FFFD")
        << QStringLiteral("\ufffd") << 0x8540u << hex("61 3f 61");
}

void CodePage932Test::ignoresFormsThatAreNotTheCharacters() {
    QFETCH(QString, character);
    QFETCH(uint, form);
    QFETCH(QByteArray, written);
    const Cp932Forms forms{{character.at(0).unicode(), static_cast<std::uint16_t>(form)}};
    const QString text = QLatin1Char('a') + character + QLatin1Char('a');
    QCOMPARE(encodeCp932(text, forms).toHex(' '), written.toHex(' '));
}

void CodePage932Test::findsUnmappable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::newRow("nominal: none") << QStringLiteral("あa?\r\n①") << 0 << QString();
    QTest::newRow("nominal: emoji counts once")
        << QStringLiteral("a😀b") << 1 << QStringLiteral("😀");
    // U+301C can be written, if one way, so 한 and 𠮷 are the two counted. The text in first is a
    // whole character, which for an emoji means both surrogates.
    QTest::newRow("nominal: the first of several, 〜 U+301C not among them")
        << QStringLiteral("あ\u301c한𠮷") << 2 << QStringLiteral("한");
    QTest::newRow("robustness: lone surrogates count one each")
        << units({0xd800, u'x', 0xdc00}) << 2 << QString(QChar(0xd800));
}

void CodePage932Test::findsUnmappable() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, first);
    const harunami::UnmappableCharacters found = findUnmappable(text);
    QCOMPARE(found.count, count);
    QCOMPARE(found.first, first);
}

// A text long enough that any block-wise shortcut of the byte count would show at its seams.
void CodePage932Test::byteLengthOfLongMixedText() {
    // Nine UTF-16 units, 😀 taking two. The prefixes below run from 1 to 9 units over and over; the
    // one of 6 units cuts the emoji in half, so a lone high surrogate meets the あ of the next
    // prefix. The 5000 prefixes add up to 24990 units.
    const QString piece = QStringLiteral("あa\r\nｱ😀①") + QChar(0xd800);
    QString text;
    for (int i = 0; i < 5000; ++i) {
        text += piece.left(i % piece.size() + 1);
    }
    QCOMPARE(cp932ByteLength(text), encodeCp932(text).size());
}

QTEST_APPLESS_MAIN(CodePage932Test)
#include "code_page_932_test.moc"
