/*
 * Tests how a Form1 opens files through the menu, through openFile() and by drag and drop, and
 * that what was read can be written back in the same encoding. A fixture supplies the form, the
 * fake services, the temporary directory and the open, save and overwrite helpers. The encoding
 * tests write raw bytes, open them, compare the decoded text, and then compare the bytes that
 * Overwrite and Save produce. Opening is what fixes the path, the title and the encoding; the
 * later commands build on that state, so the order of the steps within a test matters.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/code_page_932.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/file_commands_fixture.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace harunami;
using testing::box;
using testing::fileBytes;
using testing::makeReadOnly;
using testing::writeFile;

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the tables only group the
// bytes.
QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// Copies the code units as they lie in memory, two bytes each and without a byte order mark. The
// order is that of the host: on a little-endian one 春, U+6625, gives 25 66.
QByteArray utf16Le(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

// Opening files, what the window takes from them, and the round trip through saving.
class FileOpenTest : public QObject, private testing::FileCommandsFixture {
    Q_OBJECT
private slots:
    // The fixture returns success as a value, so the check stands here, where a failure stops the
    // test before it starts.
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }
    void roundTripKeepsEveryByte();
    void eachEncodingRoundTrips_data();
    void eachEncodingRoundTrips();
    void emptyFilesKeepTheirEncoding_data();
    void emptyFilesKeepTheirEncoding();
    void editedTextKeepsItsEncoding();
    void codePage932FormsFollowTheFile_data();
    void codePage932FormsFollowTheFile();
    void openFileOpensAsOpenDoes_data();
    void openFileOpensAsOpenDoes();
    void droppedFilesOpen_data();
    void droppedFilesOpen();
    void droppedTextIsInserted();
    void halfWidthKatakanaAndKanjiLoadAsTwoCharacters();
    void openingAReadOnlyFileLoadsItThenWarns_data();
    void openingAReadOnlyFileLoadsItThenWarns();
    void failedOpenKeepsWhatEarlierStepsDid_data();
    void failedOpenKeepsWhatEarlierStepsDid();
    void fileThatCouldNotBeOpenedIsOverwrittenLater();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void onlyOpenSetsTheFilePath();
};

void FileOpenTest::roundTripKeepsEveryByte() {
    // "abcｱｲｳ", "漢字①㈱" (NEC row 13), "ⅰ髙～" (IBM extensions, in the rows FA-FC that Windows
    // writes them to, and the full-width tilde), each line ending in CR LF.
    const QByteArray bytes("abc\xB1\xB2\xB3\r\n"
                           "\x8A\xBF\x8E\x9A\x87\x40\x87\x8A\r\n"
                           "\xFA\x40\xFB\xFC\x81\x60\r\n");
    const QString text = QStringLiteral("abcｱｲｳ\r\n漢字①㈱\r\nⅰ髙\uFF5E\r\n");
    QVERIFY(writeFile(path(QStringLiteral("a.txt")), bytes));

    open(path(QStringLiteral("a.txt")));
    QCOMPARE(form_->RichTextBox1().text(), text);
    overwrite();
    // The text already ends in a line break, so none is added and the file matches the original
    // byte for byte.
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), bytes);
    save(path(QStringLiteral("b.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))), bytes);

    // Opened again, the text is the same: the final line break is not doubled.
    open(path(QStringLiteral("b.txt")));
    QCOMPARE(form_->RichTextBox1().text(), text);
    // Opening b.txt has made it the current file, so this overwrite goes there and no longer to
    // a.txt.
    overwrite();
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))), bytes);
    QCOMPARE(shown(), QStringList());
}

// Each row gives the bytes on disk, the text they decode to, and the bytes expected back. The last
// column differs from the first where line feeds become CR LF, a final break is added, or two
// forms of a character fall together.
void FileOpenTest::eachEncodingRoundTrips_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written"); // by Overwrite and by Save, with no edit
    // Holds a character that needs a surrogate pair and a Hangul syllable. Code page 932 has
    // neither, so this text is used only for the Unicode rows.
    const QString prose = QStringLiteral("春の波、𠮷野家\r\nｶﾅ 한\r\n");
    const QByteArray utf8 = prose.toUtf8();
    QTest::newRow("nominal: code page 932")
        << hex("8f74 82cc 9467 0d0a b6 c5 0d0a") << QStringLiteral("春の波\r\nｶﾅ\r\n")
        << hex("8f74 82cc 9467 0d0a b6 c5 0d0a");
    QTest::newRow("nominal: UTF-8") << utf8 << prose << utf8;
    // The mark is expected in the written file but not in the text, so it has to be remembered
    // apart from the content.
    QTest::newRow("nominal: UTF-8 with its mark")
        << hex("efbbbf") + utf8 << prose << hex("efbbbf") + utf8;
    QTest::newRow("nominal: UTF-16 little-endian")
        << hex("fffe") + utf16Le(prose) << prose << hex("fffe") + utf16Le(prose);
    // ≒ 纊 ⅰ Ⅰ in forms Windows does not write: NEC row 13, NEC-selected IBM, IBM.
    QTest::newRow("code page 932 in the file's own forms")
        << hex("8790 ed40 eeef fa4a 0d0a") << QStringLiteral("≒纊ⅰⅠ\r\n")
        << hex("8790 ed40 eeef fa4a 0d0a");
    // Both byte pairs decode to the same character, so the text no longer tells them apart. The
    // form met first, EE EF, is then used for each of them.
    QTest::newRow("code page 932 with two forms of ⅰ: the first for both")
        << hex("eeef fa40 0d0a") << QStringLiteral("ⅰⅰ\r\n") << hex("eeef eeef 0d0a");
    // Spelled out in hex, because utf16Le() does not swap bytes.
    QTest::newRow("UTF-16 big-endian")
        << hex("feff 6625 306e 000d 000a") << QStringLiteral("春の\r\n")
        << hex("feff 6625 306e 000d 000a");
    // Line feeds come back as CR LF, in the file's own encoding.
    QTest::newRow("UTF-8 with LF line breaks")
        << QByteArray("\xE6\x98\xA5\n\xE6\xB3\xA2\n") << QStringLiteral("春\r\n波\r\n")
        << QByteArray("\xE6\x98\xA5\r\n\xE6\xB3\xA2\r\n");
    // The inserted CR is a whole code unit: 0A 00 becomes 0D 00 0A 00.
    QTest::newRow("UTF-16 little-endian with LF line breaks")
        << hex("fffe 2566 0a00") << QStringLiteral("春\r\n") << hex("fffe 2566 0d00 0a00");
    // The length is given because a QByteArray built from a plain C string would end at the NUL.
    // The seven bytes are "a", NUL, three for あ, and CR LF.
    QTest::newRow("UTF-8 NUL bytes") << QByteArray("a\0\xE3\x81\x82\r\n", 7)
                                     << (QStringLiteral("a") + QChar(0) + QStringLiteral("あ\r\n"))
                                     << QByteArray("a\0\xE3\x81\x82\r\n", 7);
    // ﾃｩ in code page 932, é in UTF-8: read as UTF-8, it is written back byte for byte.
    QTest::newRow("ambiguous: C3 A9 opens as UTF-8")
        << hex("c3a9 0d0a") << QStringLiteral("é\r\n") << hex("c3a9 0d0a");
    // é in UTF-8, then あ in code page 932: code page 932 for the whole file, not a mix.
    QTest::newRow("UTF-8 with one invalid sequence opens as code page 932")
        << hex("c3a9 82a0 0d0a") << QStringLiteral("ﾃｩあ\r\n") << hex("c3a9 82a0 0d0a");
    // Characters a text document would take as its own marks are held and written as they are.
    const QString separators = QStringLiteral("あ\u2028い\u2029\ufdd0\ufdd1う\r\n");
    // The text must come back with U+2028, U+2029, U+FDD0 and U+FDD1 in place, not turned into
    // line breaks.
    QTest::newRow("UTF-8 with separators")
        << hex("e38182 e280a8 e38184 e280a9 efb790 efb791 e38186 0d0a") << separators
        << hex("e38182 e280a8 e38184 e280a9 efb790 efb791 e38186 0d0a");
    QTest::newRow("UTF-16 little-endian with separators")
        << hex("fffe") + utf16Le(separators) << separators << hex("fffe") + utf16Le(separators);
    QTest::newRow("UTF-16 big-endian with separators")
        << hex("feff 3042 2028 3044 2029 fdd0 fdd1 3046 000d 000a") << separators
        << hex("feff 3042 2028 3044 2029 fdd0 fdd1 3046 000d 000a");
    // Longer than the pieces the text area takes a text in, the fault near the end.
    const QByteArray lateFault =
        QByteArray("\xE6\x98\xA5").repeated(TextArea::kTakenPieceUnits) + hex("82a0 0d0a");
    // 82 cannot begin a UTF-8 character, while 82 A0 is あ in code page 932. The fault comes after
    // kTakenPieceUnits valid characters, so a decision based on the start of the file would be
    // wrong. The expected text is computed, being too long to spell out.
    QTest::newRow("UTF-8 with a late invalid sequence opens as code page 932")
        << lateFault << decodeCp932(lateFault) << lateFault;
    // A file that does not end in a line break gets one.
    QTest::newRow("UTF-8 without a final line break")
        << hex("e698a5") << QStringLiteral("春") << hex("e698a5 0d0a");
}

void FileOpenTest::eachEncodingRoundTrips() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    // Both boxes are set before the file is opened, so the count made on loading already follows
    // them.
    form_->chkAuto().setValue(CheckValue::Checked);
    form_->chkKai().setValue(CheckValue::Unchecked);
    const QString filePath = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(filePath, bytes));

    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), text);
    // The expected count is in UTF-16 units and includes line breaks: "春の\r\n" counts 4. A byte
    // order mark left in the text would make it 5.
    QCOMPARE(form_->countLabel().text(), QString::number(text.size())); // no mark counted
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
    overwrite();
    // Comparing hex strings is the same as comparing the bytes, but a failure prints something
    // readable.
    QCOMPARE(fileBytes(filePath).toHex(' '), written.toHex(' '));
    save(path(QStringLiteral("b.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))).toHex(' '), written.toHex(' '));
    QCOMPARE(shown(), QStringList());
}

// An empty file gives no hint of its encoding and is treated as code page 932. A mark alone is
// enough to choose one, and it is written again in front of the typed text.
void FileOpenTest::emptyFilesKeepTheirEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written"); // after typing あ
    QTest::newRow("nominal: empty file is code page 932") << QByteArray() << hex("82a0 0d0a");
    QTest::newRow("UTF-8 mark alone") << hex("efbbbf") << hex("efbbbf e38182 0d0a");
    QTest::newRow("UTF-16 big-endian mark alone") << hex("feff") << hex("feff 3042 000d 000a");
}

void FileOpenTest::emptyFilesKeepTheirEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    form_->chkAuto().setValue(CheckValue::Checked);
    const QString filePath = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(filePath, bytes));
    // Old text is put in first, so that an empty result shows that opening replaced it and did not
    // merely leave an empty form alone.
    form_->RichTextBox1().setText(QStringLiteral("前の文"));

    open(filePath);
    QVERIFY(form_->RichTextBox1().isTextEmpty());
    QCOMPARE(form_->countLabel().text(), QStringLiteral("0"));
    form_->RichTextBox1().setText(QStringLiteral("あ"));
    overwrite();
    QCOMPARE(fileBytes(filePath).toHex(' '), written.toHex(' '));
}

void FileOpenTest::editedTextKeepsItsEncoding() {
    const QString filePath = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(filePath, QStringLiteral("第一章\r\n").toUtf8()));
    open(filePath);
    // Moves the cursor behind the final line break, so the typed characters form a new last line.
    // That line has no break of its own and gets one on writing.
    QTest::keyClick(&form_->RichTextBox1(), Qt::Key_End, Qt::ControlModifier);
    testing::typeText(&form_->RichTextBox1(), QStringLiteral("한글😀"));

    // UTF-8 holds them all: no question, and no "?".
    overwrite();
    QCOMPARE(shown(), QStringList());
    QCOMPARE(fileBytes(filePath), QStringLiteral("第一章\r\n한글😀\r\n").toUtf8());
    // Clearing the text keeps the file and its encoding, as it keeps the path.
    testing::menuItem(*form_, QStringLiteral("mn_edit_clear")).trigger();
    // The clear has emptied the text, so only the encoding remembered from opening a.txt can make
    // b.txt come out as UTF-8.
    form_->RichTextBox1().setText(QStringLiteral("新"));
    save(path(QStringLiteral("b.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))), QStringLiteral("新\r\n").toUtf8());
}

// Some characters have several byte forms in code page 932. The rows check which form is written
// for a typed character, depending on the file opened before.
void FileOpenTest::codePage932FormsFollowTheFile_data() {
    QTest::addColumn<QByteArrayList>("opened"); // one after another; empty: a new text, saved
    QTest::addColumn<QByteArray>("written");    // after typing ⅰ纊≒ at the end
    // The file holds 87 90 for ≒ and ED 40 for 纊, so the typed ones follow it. It has no ⅰ, which
    // therefore gets FA 40, the same as in a new text.
    QTest::newRow("nominal: typed characters take the file's forms")
        << QByteArrayList{hex("8790 ed40 0d0a")} << hex("8790 ed40 0d0a fa40 ed40 8790 0d0a");
    QTest::newRow("a new text takes the forms Windows writes")
        << QByteArrayList() << hex("fa40 fa5c 81e0 0d0a");
    // The second file contains only あ, so the typed characters must come out as in a new text; EE
    // EF, ED 40 and 87 90 from the first file would be leftovers.
    QTest::newRow("the next file opened brings its own forms")
        << QByteArrayList{hex("8790 ed40 eeef 0d0a"), hex("82a0 0d0a")}
        << hex("82a0 0d0a fa40 fa5c 81e0 0d0a");
}

void FileOpenTest::codePage932FormsFollowTheFile() {
    QFETCH(QByteArrayList, opened);
    QFETCH(QByteArray, written);
    const QString filePath = path(QStringLiteral("a.txt"));
    // All the contents go to the same path in turn, so only the last one is on disk when the
    // typing starts, and a reopened path must not keep what was learned before.
    for (const QByteArray& bytes : std::as_const(opened)) {
        QVERIFY(writeFile(filePath, bytes));
        open(filePath);
    }
    QTest::keyClick(&form_->RichTextBox1(), Qt::Key_End, Qt::ControlModifier);
    testing::typeText(&form_->RichTextBox1(), QStringLiteral("ⅰ纊≒"));

    // With no file opened there is no path to overwrite, so the new text has to go through the
    // save dialog.
    if (opened.isEmpty()) {
        save(filePath);
    } else {
        overwrite();
    }
    QCOMPARE(fileBytes(filePath).toHex(' '), written.toHex(' '));
    QCOMPARE(shown(), QStringList());
}

void FileOpenTest::openFileOpensAsOpenDoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("opens");
    QTest::newRow("nominal: a file") << QStringLiteral("a.txt") << false << true;
    QTest::newRow("a read-only file warns") << QStringLiteral("a.txt") << true << true;
    QTest::newRow("a missing file is a failed Open")
        << QStringLiteral("missing.txt") << false << false;
}

// Calls openFile() directly and expects the results of the menu command, except that no dialog is
// opened.
void FileOpenTest::openFileOpensAsOpenDoes() {
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    QFETCH(bool, opens);
    form_->chkAuto().setValue(CheckValue::Checked);
    QVERIFY(writeFile(path(QStringLiteral("a.txt")), QStringLiteral("春の波").toUtf8()));
    if (readOnly) {
        QVERIFY(makeReadOnly(path(QStringLiteral("a.txt"))));
    }
    form_->RichTextBox1().setText(QStringLiteral("前の文"));
    const QString filePath = path(name);

    form_->openFile(filePath);
    QCOMPARE(services_->fileDialogs.opened, 0);
    // As with the menu command, the path is recorded even when the file is missing, while title
    // and text stay as they were.
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), opens ? filePath + QStringLiteral(" - 文字数カウンターはるなみ")
                                         : QStringLiteral("文字数カウンターはるなみ"));
    QCOMPARE(form_->RichTextBox1().text(),
             opens ? QStringLiteral("春の波") : QStringLiteral("前の文"));
    // The old and the new text both have three characters, so one expected value serves the rows
    // that open and the one that does not.
    QCOMPARE(form_->countLabel().text(), QStringLiteral("3"));
    QCOMPARE(services_->beeper.beeps, readOnly ? 1 : 0);
    QCOMPARE(shown(), readOnly ? QStringList{box(QStringLiteral("このファイルは読取専用です"))}
                               : QStringList());
}

void FileOpenTest::droppedFilesOpen_data() {
    QTest::addColumn<bool>("onTextArea");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("nominal: one file onto the text area") << true << QStringList{"a.txt"};
    QTest::newRow("one file onto the window") << false << QStringList{"a.txt"};
    QTest::newRow("several files: the first opens") << true << QStringList{"a.txt", "b.txt"};
}

void FileOpenTest::droppedFilesOpen() {
    QFETCH(bool, onTextArea);
    QFETCH(QStringList, names);
    QVERIFY(writeFile(path(QStringLiteral("a.txt")), QStringLiteral("春の波").toUtf8()));
    // Present in every row with a different content, so that opening the wrong one of several
    // dropped files would show in the text.
    QVERIFY(writeFile(path(QStringLiteral("b.txt")), "other"));
    form_->RichTextBox1().setText(QStringLiteral("前の文"));
    QList<QUrl> urls;
    for (const QString& name : std::as_const(names)) {
        urls.append(QUrl::fromLocalFile(path(name)));
    }
    QMimeData data;
    data.setUrls(urls); // a file manager's text/uri-list, with file: URLs
    // The same data also offers plain text. If the text were taken before the URLs, the address
    // would be inserted and no file opened.
    data.setText(urls.first().toString());
    // A text area receives its drag events on the viewport, so the event has to be sent there and
    // not to the text area itself.
    QWidget* target = onTextArea ? form_->RichTextBox1().viewport() : form_;

    QDragEnterEvent enter({10, 10}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    // The source offers both copy and move. Copy must be chosen, since a source that is told of a
    // move may remove its file.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop({10, 10}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("春の波"));
    QCOMPARE(form_->filePath(), path(QStringLiteral("a.txt")));
    QCOMPARE(form_->windowTitle(),
             path(QStringLiteral("a.txt")) + QStringLiteral(" - 文字数カウンターはるなみ"));
}

void FileOpenTest::droppedTextIsInserted() {
    form_->RichTextBox1().setText(QStringLiteral("前の文"));
    QMimeData data;
    // Looks like a path but comes without a URL, so it has to be treated as text.
    data.setText(QStringLiteral("/tmp/not-a-file.txt"));
    QWidget* viewport = form_->RichTextBox1().viewport();

    QDragEnterEvent enter({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // The point lies at the very start of the text, so the dropped string is expected in front of
    // the old one.
    QDropEvent drop({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("/tmp/not-a-file.txt前の文"));
    // An empty path shows that the drop was not taken for a file.
    QVERIFY(form_->filePath().isEmpty());
}

void FileOpenTest::halfWidthKatakanaAndKanjiLoadAsTwoCharacters() {
    form_->chkAuto().setValue(CheckValue::Checked);
    const QString filePath = path(QStringLiteral("kana kanji.txt"));
    // Three bytes make two characters here, B1 alone and 8A BF as a pair. They are not valid
    // UTF-8, so the file is read as code page 932.
    QVERIFY(writeFile(filePath, QByteArray("\xB1\x8A\xBF")));

    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("ｱ漢"));
    QCOMPARE(form_->countLabel().text(), QStringLiteral("2")); // reached auto-count
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
}

void FileOpenTest::openingAReadOnlyFileLoadsItThenWarns_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("nominal: read-only file warns") << true;
    QTest::newRow("writable file loads silently") << false;
}

void FileOpenTest::openingAReadOnlyFileLoadsItThenWarns() {
    QFETCH(bool, readOnly);
    const QString filePath = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(filePath, QByteArray("\x96\x7B\x95\xB6"))); // 本文
    if (readOnly) {
        QVERIFY(makeReadOnly(filePath));
    }

    // The text and the title are checked in both rows, since the warning comes on top of a
    // complete load and does not replace it.
    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("本文"));
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
    QCOMPARE(services_->beeper.beeps, readOnly ? 1 : 0);
    QCOMPARE(shown(), readOnly ? QStringList{box(QStringLiteral("このファイルは読取専用です"))}
                               : QStringList());
}

// Two kinds of failure are told apart: a target that cannot be opened leaves the title alone,
// while one that opens and then cannot be read has already changed it.
void FileOpenTest::failedOpenKeepsWhatEarlierStepsDid_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("titleNamesIt");
    QTest::newRow("cannot open: missing file") << QStringLiteral("missing.txt") << false;
    QTest::newRow("cannot open: a folder") << QStringLiteral("folder") << false;
    // Opens, but reading it fails with an input/output error.
    QTest::newRow("cannot read: process memory") << QStringLiteral("/proc/self/mem") << true;
}

void FileOpenTest::failedOpenKeepsWhatEarlierStepsDid() {
    QFETCH(QString, target);
    QFETCH(bool, titleNamesIt);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    // The relative names fall inside the temporary directory; the absolute one is returned
    // unchanged.
    const QString filePath = QDir(dir_->path()).absoluteFilePath(target);
    // Only the row that expects its target to open may be skipped. A missing file is the very case
    // that another row tests.
    if (titleNamesIt && !QFileInfo::exists(filePath)) {
        QSKIP("no /proc on this system");
    }
    form_->RichTextBox1().setText(QStringLiteral("前の文"));

    open(filePath);
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), titleNamesIt
                                       ? filePath + QStringLiteral(" - 文字数カウンターはるなみ")
                                       : QStringLiteral("文字数カウンターはるなみ"));
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("前の文"));
    QCOMPARE(shown(), QStringList());
    QCOMPARE(services_->beeper.beeps, 0);
}

// A failed open still sets the path, and the overwrite then creates the file. As nothing was read
// that could set an encoding, the text is written in code page 932.
void FileOpenTest::fileThatCouldNotBeOpenedIsOverwrittenLater() {
    form_->RichTextBox1().setText(QStringLiteral("前の文"));
    open(path(QStringLiteral("new.txt")));
    overwrite();
    QCOMPARE(fileBytes(path(QStringLiteral("new.txt"))),
             QByteArray("\x91\x4F\x82\xCC\x95\xB6\r\n"));
}

void FileOpenTest::cancelledDialogsChangeNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("open cancelled") << QStringLiteral("mn_file_open");
    QTest::newRow("save cancelled") << QStringLiteral("mn_file_save");
}

void FileOpenTest::cancelledDialogsChangeNothing() {
    QFETCH(QString, item);
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    testing::menuItem(*form_, item).trigger(); // the fake dialogs answer "cancelled"
    // Confirms that a dialog was really asked for, without which the checks below would pass even
    // if the item did nothing.
    QCOMPARE(services_->fileDialogs.opened, 1);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("本文"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("文字数カウンターはるなみ"));
    QVERIFY(form_->filePath().isEmpty());
    QCOMPARE(shown(), QStringList());
    QCOMPARE(services_->beeper.beeps, 0);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void FileOpenTest::onlyOpenSetsTheFilePath() {
    const QString first = path(QStringLiteral("first.txt"));
    QVERIFY(writeFile(first, "abc"));
    open(first);
    const QString title = form_->windowTitle();
    // Differs from the content of first.txt, so the files show which text was written where.
    form_->RichTextBox1().setText(QStringLiteral("xyz"));

    save(path(QStringLiteral("second.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("second.txt"))), QByteArray("xyz\r\n"));
    // Saving writes second.txt but does not adopt it: path and title still belong to the opened
    // file.
    QCOMPARE(form_->filePath(), first);
    QCOMPARE(form_->windowTitle(), title);

    testing::menuItem(*form_, QStringLiteral("mn_edit_clear"))
        .trigger(); // asks; the fake answers OK
    QVERIFY(form_->RichTextBox1().isTextEmpty());
    QCOMPARE(form_->filePath(), first);

    form_->RichTextBox1().setText(QStringLiteral("uvw"));
    overwrite();
    // The last overwrite is the proof, as it reaches first.txt after both a save under another
    // name and a clear.
    QCOMPARE(fileBytes(first), QByteArray("uvw\r\n"));
}

// Creates the QApplication that widgets, sent events and key clicks need, and then runs the slots.
// The included moc file belongs to the class declared above.
QTEST_MAIN(FileOpenTest)
#include "file_open_test.moc"
