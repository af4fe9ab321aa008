/*
 * Compares readIniSection with what QSettings makes of the same bytes, and checks the detour that
 * keeps QSettings from decoding binary values. A reading row gives the bytes and the expected
 * texts; where both readers are meant to agree, the bytes also go to a file that QSettings opens,
 * and both results must equal the expectation. The remaining tests swap binary values for
 * placeholders with setBinaryValuesAside, restore them with putBinaryValuesBack, and run the cycle
 * through IniSettingsStore on a real file.
 */
#include "platform/services/ini_section_reader.h"
#include "platform/services/ini_settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace harunami;

using Values = QHash<QString, QString>;

namespace {

// A settings file that makes QSettings decode a pen asking for gigabytes: the integers
// around it, a list and a key holding control characters read as they always did.
const QByteArray kPenFile = QByteArray::fromBase64(
    "W2Vua291PTIwMApbaGFydW5hbWldCmZvcm15c2w9dGUiMiIKZm9ybV94PTEsIP8KZ2Vua291PUBWYXJpYW50KFwwXD"
    "BccFx4MFx4TWlueDBceE1pbmcoZm9yIElTTzEwNmcoZm9yIElTTzEwNjQ2KQpBdXRvQwIAbnQ9XHgzMQo=");

// The pen's value with its escapes undone: "\p" and "\x" before a non-digit are dropped.
QString penText() {
    return QStringLiteral("@Variant(") + QChar(0) + QChar(0) + QChar(0) +
           QStringLiteral("Minx0Ming(for ISO106g(for ISO10646)");
}

} // namespace

// The section as the program reads it, against QSettings' own reading of the same bytes.
class IniSectionReaderTest : public QObject {
    Q_OBJECT
private slots:
    void readsAsQSettings_data();
    void readsAsQSettings();
    void binaryValuesSetAside_data();
    void binaryValuesSetAside();
    void storeWritesOverABinaryValue();

private:
    // One folder for the whole run, removed with the test object. The reading rows use hex file
    // names in it and the store test a subfolder, so they do not meet.
    QTemporaryDir dir_;
};

void IniSectionReaderTest::readsAsQSettings_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Values>("expected");
    // False where QSettings would decode a typed value that the program reads as text.
    QTest::addColumn<bool>("likeQSettings");
    QTest::newRow("nominal: integer")
        << QByteArray("[harunami]\ngenkou=800\n") << Values{{"genkou", "800"}} << true;
    QTest::newRow("nominal: the file the program writes, after other sections")
        << QByteArray("[General]\nx=1\n\n[harunami]\nAutoCount=1\nKaiSpace=0\nform_x=8430\n"
                      "form_y=6615\nformstyle=2\ngenkou=200\nshousai=1\n")
        << Values{{"AutoCount", "1"}, {"KaiSpace", "0"}, {"form_x", "8430"}, {"form_y", "6615"},
                  {"formstyle", "2"}, {"genkou", "200"}, {"shousai", "1"}}
        << true;
    // The data starts with a UTF-8 byte order mark, which must not hide the header. Blanks inside
    // the brackets and around the key and value go, and so does the text from the semicolon on.
    QTest::newRow("nominal: blanks and a comment around key and value, CR LF")
        << QByteArray("\xef\xbb\xbf [ harunami ] \r\n\t genkou \t=  800 \t; note\r\n;x=1\r\n")
        << Values{{"genkou", "800"}} << true;
    // Quotes protect blanks, semicolons, commas and even a raw line break. In form_x the unquoted
    // "2 " after the closing quote is appended with its trailing blank.
    QTest::newRow("robustness: quoted with spaces")
        << QByteArray("[harunami]\ngenkou=\" 800 \"\nform_x=\"1;=,\"2 \nform_y=\"3\n4\"\n")
        << Values{{"genkou", " 800 "}, {"form_x", "1;=,2 "}, {"form_y", "3\n4"}} << true;
    // Hex 38 and 30 and octal 060 spell 800. An unknown escape such as \q is dropped, as is \x
    // without digits, so form_y is 1 and shousai is empty. Of \x10041 the low 16 bits stay, 0x41.
    // In form_x the blank after the escaped tab is trimmed, the tab is not.
    QTest::newRow("robustness: escape")
        << QByteArray("[harunami]\ngenkou=\\x38\\x30\\060\nform_x=\\\\\\q\\\"\\t \nform_y=1\\x\n"
                      "formstyle=\\x10041\nshousai=\\x\nAutoCount=\\061\n")
        << Values{{"genkou", "800"}, {"form_x", "\\\"\t"},
                  {"form_y", "1"},   {"formstyle", QString(QChar(0x41))},
                  {"shousai", ""},   {"AutoCount", "1"}}
        << true;
    // A backslash before a line break joins the lines. CR LF and LF CR both count as one break,
    // and the blank that starts the next line stays, hence "1 2".
    QTest::newRow("robustness: continuation")
        << QByteArray("[harunami]\ngenkou=8\\\n00\nform_x=1\\\r\n 2\nform_y=6\\\n\r5\n")
        << Values{{"genkou", "800"}, {"form_x", "1 2"}, {"form_y", "65"}} << true;
    // A section opened twice is read as one, and the later value of a key wins.
    QTest::newRow("robustness: duplicate key")
        << QByteArray("[harunami]\ngenkou=200\n[other]\ngenkou=1\n[harunami]\ngenkou=800\n")
        << Values{{"genkou", "800"}} << true;
    // Section names are case-sensitive, and percent codes are undone before they are compared: %69
    // is i and %67 is g, so genkou=800 counts. A line break ends the key formstyle without a
    // value; the next line then has an empty key, which is kept with an empty text.
    QTest::newRow("robustness: keys of other sections and groups are not the section's")
        << QByteArray("harunami\\genkou=1\n[HARUNAMI]\nform_x=2\n[harunami\\sub]\nform_y=3\n"
                      "[harunami]\nsub\\shousai=4\nsub/KaiSpace=5\n[harunam%69]\n%67enkou=800\n"
                      "formstyle\n=6\n")
        << Values{{"genkou", "800"}, {"", ""}} << true;
    // A header without its bracket still opens the section. The two-item list reads as an empty
    // text. In form_y the escaped A stands between the two UTF-8 bytes of ü, C3 and BC, and comes
    // out ahead of the ü they form.
    QTest::newRow("robustness: UTF-8, a list, an unfinished header")
        << QByteArray("[harunami\ngenkou=\xef\xbc\x98\xef\xbc\x90\xef\xbc\x90\nform_x=1, 2\n"
                      "%U0066orm_y=\xc3\\x41\xbc\n")
        << Values{{"genkou", QStringLiteral("８００")}, {"form_x", ""}, {"form_y", "Aü"}} << true;
    // A doubled @ stands for one, and @String( ) gives its content.
    QTest::newRow("robustness: other sections with @ByteArray values kept")
        << QByteArray("[other]\nblob=@ByteArray(\\0\\xff)\nat=@Rect(1 2 3 4)\n[harunami]\n"
                      "genkou=400\nform_x=@@400\nform_y=@String(6615)\n[more]\nb=@ByteArray(x)\n")
        << Values{{"genkou", "400"}, {"form_x", "@400"}, {"form_y", "6615"}} << true;
    QTest::newRow("robustness: @Variant value read as text")
        << QByteArray("[harunami]\ngenkou=@Variant(\\0\\0\\0\\x2\\0\\0\\x3 )\n"
                      "form_x=@ByteArray(800)\nform_y=@Size(1 2)\nshousai=@Invalid()\n")
        << Values{{"genkou", QStringLiteral("@Variant(") + QChar(0) + QChar(0) + QChar(0) +
                                 QChar(2) + QChar(0) + QChar(0) + QChar(3) + QStringLiteral(" )")},
                  {"form_x", "@ByteArray(800)"},
                  {"form_y", "@Size(1 2)"},
                  {"shousai", "@Invalid()"}}
        << false;
    QTest::newRow("robustness: a pen asking for gigabytes")
        << kPenFile
        << Values{{"formysl", "te2"},
                  {"form_x", ""},
                  {"genkou", penText()},
                  {QStringLiteral("AutoC") + QChar(2) + QChar(0) + QStringLiteral("nt"), "1"}}
        << false;
}

void IniSectionReaderTest::readsAsQSettings() {
    QFETCH(QByteArray, data);
    QFETCH(Values, expected);
    QFETCH(bool, likeQSettings);
    QCOMPARE(readIniSection(data, QStringLiteral("harunami")), expected);
    if (likeQSettings) {
        // The tags hold colons, blanks and @, so the file name is their hex form, different for
        // each row.
        const QString path = dir_.filePath(
            QString::fromLatin1(QTest::currentDataTag()).toUtf8().toHex() + QStringLiteral(".ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(data), data.size());
        // Closed first, so the bytes are on disk when QSettings opens the path by itself.
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("harunami"));
        Values read;
        for (const QString& key : settings.childKeys()) {
            // QSettings refuses an empty key with a warning, so it is not asked for one.
            // toString() turns a list of two items into an empty text.
            read.insert(key, key.isEmpty() ? QString() : settings.value(key).toString());
        }
        QCOMPARE(read, expected);
    }
}

void IniSectionReaderTest::binaryValuesSetAside_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("withPlaceholders");
    // What must be left alone: types other than the binary ones, an @Variant without its closing
    // bracket, and a doubled @, which is plain text.
    const QByteArray plain("[other]\nblob=@ByteArray(\\0)\nat=@Rect(1 2 3 4)\nopen=@Variant(x\n"
                           "q=@@Variant(x);c\n[harunami]\ngenkou=400\n");
    QTest::newRow("nothing QSettings decodes from binary: unchanged") << plain << plain;
    // A placeholder holds the tag in hex and a running number. The whole list goes behind one
    // placeholder, with the blank before the semicolon, while the comment stays. The file may end
    // in a continued line.
    QTest::newRow("@Variant in another section, @DateTime in a list")
        << QByteArray("[other]\ncolour=@Variant(\\0\\0\\0\\x43)\nx=1\n"
                      "[harunami]\ngenkou=400\nwhen=a, \"@DateTime(\\0)\" ;c\nform_x=1\\\n")
        << QByteArray("[other]\ncolour=harunami_set_aside_2a_0\nx=1\n[harunami]\ngenkou=400\n"
                      "when=harunami_set_aside_2a_1;c\nform_x=1\\\n");
    // The 7 skips "genkou=". The value runs up to the line break before AutoC, and the replacement
    // is made in a copy because kPenFile is shared.
    const qsizetype penValue = kPenFile.indexOf("genkou=") + 7;
    QTest::newRow("a pen asking for gigabytes")
        << kPenFile
        << QByteArray(kPenFile).replace(penValue, kPenFile.indexOf("\nAutoC") - penValue,
                                        "harunami_set_aside_2a_0");
}

void IniSectionReaderTest::binaryValuesSetAside() {
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, withPlaceholders);
    const SetAsideValues aside = setBinaryValuesAside(data, 0x2a);
    QCOMPARE(aside.data, withPlaceholders);
    // Byte for byte, so blanks and quotes swallowed by a placeholder must come back as well.
    QCOMPARE(putBinaryValuesBack(aside.data, aside), data);
}

// QSettings decodes every value of the file it writes: the store lets it write a copy without
// the binary values, and puts them back as they were.
void IniSectionReaderTest::storeWritesOverABinaryValue() {
    const QString folder = dir_.filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("sorate.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray colour("colour=@Variant(\\0\\0\\0\\x43)\n");
    file.write("[other]\nkept=@ByteArray(1)\n" + colour +
               kPenFile.sliced(kPenFile.indexOf("[harunami]")));
    file.close();
    IniSettingsStore store(folder);
    QVERIFY(store.write(QStringLiteral("sorate"), QStringLiteral("harunami"),
                        {{QStringLiteral("genkou"), QStringLiteral("800")}}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("\n" + colour), written.constData());
    QVERIFY2(written.contains("\nkept=@ByteArray(1)\n"), written.constData());
    QVERIFY2(!written.contains("harunami_set_aside_"), written.constData());
    // Writing genkou replaced the pen by 800; the section's other keys survive, even the one with
    // control characters in its name.
    QCOMPARE(store.read(QStringLiteral("sorate"), QStringLiteral("harunami")),
             (Values{{"formysl", "te2"},
                     {"form_x", ""},
                     {"genkou", "800"},
                     {QStringLiteral("AutoC") + QChar(2) + QChar(0) + QStringLiteral("nt"), "1"}}));
}

QTEST_GUILESS_MAIN(IniSectionReaderTest)
#include "ini_section_reader_test.moc"
