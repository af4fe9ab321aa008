/*
 * Qt Test cases that run the form's save and overwrite commands on real files in the fixture's
 * folder, then compare the recorded message boxes, beeps and dialogs and the bytes on disk. A test
 * prepares its files, opens one where the command or row needs it, puts text in the editor and
 * issues the command. Opening has to come before setting the text, because opening loads the file
 * into the same editor. Answers to questions must be queued before the command, since the boxes
 * are answered from that queue while it runs. Data rows go through the same body, with null values
 * marking steps or outcomes that do not apply.
 */
#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "tests/support/controls.h"
#include "tests/support/file_commands_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unprivileged_user.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>

using namespace harunami;
using testing::box;
using testing::fileBytes;
using testing::makeReadOnly;
using testing::writeFile;

namespace {

const QString kSave = QStringLiteral("save");
const QString kOverwrite = QStringLiteral("overwrite");
// First line of the failure box. It ends in CR LF because the system's reason is appended as a
// second line, as in kFailedWrite + systemReason(EFBIG).
const QString kFailedWrite = QStringLiteral("保存できませんでした。\r\n");

// Builds the expected reason at run time with strerror, so the comparison follows the wording and
// language of the machine instead of a fixed string.
QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Saving and overwriting, and how each refusal and failure is told to the writer.
class FileSaveTest : public QObject, private testing::FileCommandsFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every data row, not just once per function, so rows
    // cannot see one another's files. A failed QVERIFY here keeps the test body from running.
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }
    void refusedWriteShowsTheAccessError_data();
    void refusedWriteShowsTheAccessError();
    void savingAnEmptyTextAsksFirst_data();
    void savingAnEmptyTextAsksFirst();
    void overwritingAnEmptyTextOnlyWarns();
    void overwriteWaitsForAnOpenedFile();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writeToAFullDeviceReportsTheReason();
    void writableFileInAFolderThatRefusesNewFiles_data();
    void writableFileInAFolderThatRefusesNewFiles();
    void unmappableCharactersAreAskedAbout_data();
    void unmappableCharactersAreAskedAbout();
    void jisCharactersAreWrittenAsWindowsWritesThem_data();
    void jisCharactersAreWrittenAsWindowsWritesThem();

private:
    void run(const QString& command, const QString& filePath);
    void forgetOutcomes();
};

// Save onto `filePath`, or overwrite the file opened before (`filePath` names it).
void FileSaveTest::run(const QString& command, const QString& filePath) {
    if (command == kSave) {
        save(filePath);
    } else {
        // filePath is not used on this branch: the form writes to whatever file it has open, so
        // the caller must open the target first.
        overwrite();
    }
}

// Drops what the preparation recorded, notably by open(), so that the counts checked later belong
// to the command under test. The editor's text and the queued answers are left alone.
void FileSaveTest::forgetOutcomes() {
    services_->messages.shown.clear();
    services_->beeper.beeps = 0;
    services_->fileDialogs.opened = 0;
}

void FileSaveTest::refusedWriteShowsTheAccessError_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("prompt");
    const QString saveRefused = QStringLiteral("読み取り専用ファイルです。保存できません。");
    const QString overwriteRefused = QStringLiteral("読み取り専用ファイルです。上書きできません。");
    // Every row runs as whoever runs the tests, root included: the bits decide.
    QTest::newRow("nominal: save onto a read-only file")
        << kSave << QStringLiteral("read-only.txt") << saveRefused;
    QTest::newRow("nominal: overwrite a read-only file")
        << kOverwrite << QStringLiteral("read-only.txt") << overwriteRefused;
    // The refusal has to come from the permissions of the file behind the link, and the link
    // itself must survive.
    QTest::newRow("overwrite through a link to a read-only file")
        << kOverwrite << QStringLiteral("link.txt") << overwriteRefused;
    // A folder is refused with the same words as a read-only file.
    QTest::newRow("save onto a folder") << kSave << QStringLiteral("folder") << saveRefused;
}

void FileSaveTest::refusedWriteShowsTheAccessError() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, prompt);
    const QByteArray old("\x8C\xC3\x82\xA2\r\n"); // 古い
    QVERIFY(writeFile(path(QStringLiteral("read-only.txt")), old));
    QVERIFY(makeReadOnly(path(QStringLiteral("read-only.txt"))));
    // QFile::link takes the existing file first and the name of the new link second.
    QVERIFY(QFile::link(path(QStringLiteral("read-only.txt")), path(QStringLiteral("link.txt"))));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    if (command == kOverwrite) {
        open(path(target));
    }
    forgetOutcomes();
    // The new text differs from the old bytes, so a write that slipped through would show in the
    // comparison below.
    form_->RichTextBox1().setText(QStringLiteral("新しい文"));

    run(command, path(target));
    QCOMPARE(services_->beeper.beeps, 1);
    QCOMPARE(shown(), QStringList{box(prompt)});
    QCOMPARE(fileBytes(path(QStringLiteral("read-only.txt"))), old);
    // Qt keeps permissions as four hex digits: owner, current user, group, other. The mask 0x7077
    // drops the second digit, which depends on who runs the test; the remaining 0x4044 means read
    // permission alone for owner, group and other.
    QCOMPARE(QFileInfo(path(QStringLiteral("read-only.txt"))).permissions() & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Replacing the target by renaming a new file over it would turn the link into a plain file.
    QVERIFY(QFileInfo(path(QStringLiteral("link.txt"))).isSymLink());
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    // The three entries are the read-only file, the link and the folder, so a stray visible file
    // would make it four.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

void FileSaveTest::savingAnEmptyTextAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("nominal: OK writes only CR LF") << kAnswerOk;
    QTest::newRow("Cancel stops before the dialog") << kAnswerCancel;
}

void FileSaveTest::savingAnEmptyTextAsksFirst() {
    QFETCH(int, answer);
    services_->messages.answers = {answer};

    save(path(QStringLiteral("empty.txt")));
    QCOMPARE(shown(), QStringList{box(QStringLiteral("保存できるデータがありません"),
                                      MessageButtons::OkCancel, QStringLiteral("注意！"))});
    if (answer == kAnswerOk) {
        // The text is saved with a line end added, so an empty one still yields the two bytes CR
        // LF.
        QCOMPARE(fileBytes(path(QStringLiteral("empty.txt"))), QByteArray("\r\n"));
    } else {
        // No dialog may have opened: the question comes before the choice of a file name.
        QCOMPARE(services_->fileDialogs.opened, 0);
        QVERIFY(QDir(dir_->path()).isEmpty());
    }
}

void FileSaveTest::overwritingAnEmptyTextOnlyWarns() {
    QVERIFY(writeFile(path(QStringLiteral("a.txt")), "abc"));
    open(path(QStringLiteral("a.txt")));
    // The file holds "abc" while the editor is empty, so an overwrite that went ahead would lose
    // those bytes.
    form_->RichTextBox1().setText(QString());

    overwrite();
    QCOMPARE(shown(), QStringList{box(QStringLiteral("データがありません"))});
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), QByteArray("abc"));
}

void FileSaveTest::overwriteWaitsForAnOpenedFile() {
    form_->show();
    form_->activateWindow();
    // Keyboard shortcuts reach the form only while its window is active, so the key clicks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QAction& item = testing::menuItem(*form_, QStringLiteral("mn_file_uwagaki"));
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    testing::prepareMenu(*form_, QStringLiteral("mn_file"));
    QVERIFY(!item.isEnabled());
    // With no file open, Ctrl+S must neither create a file nor show a box.
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QDir(dir_->path()).isEmpty());
    QCOMPARE(shown(), QStringList());

    // Once a file is open, the same keys overwrite it.
    QVERIFY(writeFile(path(QStringLiteral("a.txt")), "abc"));
    open(path(QStringLiteral("a.txt")));
    form_->RichTextBox1().setText(QStringLiteral("本文"));
    testing::prepareMenu(*form_, QStringLiteral("mn_file"));
    QVERIFY(item.isEnabled());
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    // 本 is 96 7B and 文 is 95 B6 in Shift_JIS, followed by the added CR LF.
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), QByteArray("\x96\x7B\x95\xB6\r\n"));
}

void FileSaveTest::failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("characters");
    // 3000 characters stay inside Qt's own write buffer; 100000 go to the system at once.
    QTest::newRow("nominal: overwrite, small text") << kOverwrite << 3000;
    // The two sizes make the error surface at different moments: the small text fails when the
    // buffer is flushed, the large one already during the write.
    QTest::newRow("overwrite, large text") << kOverwrite << 100000;
    QTest::newRow("save onto an existing file") << kSave << 3000;
}

void FileSaveTest::failedWriteKeepsTheOldFile() {
    QFETCH(QString, command);
    QFETCH(int, characters);
    const QString filePath = path(QStringLiteral("a.txt"));
    const QByteArray old("\x8C\xC3\x82\xA2\r\n"); // 古い
    QVERIFY(writeFile(filePath, old));
    if (command == kOverwrite) {
        open(filePath);
    }
    // 新 takes two bytes in Shift_JIS, so 3000 characters make 6000 bytes plus CR LF, well past the
    // 1024-byte limit.
    form_->RichTextBox1().setText(QString(characters, QChar(u'新')));

    {
        // The limit lasts for this block alone, so it is lifted before the checks. Exceeding it
        // gives EFBIG, which is why that reason is expected below and not ENOSPC.
        const testing::FileSizeLimit limit(1024); // the disk fills after 1 KiB
        run(command, filePath);
    }
    QCOMPARE(fileBytes(filePath), old);
    // Hidden files are counted too, so a temporary file whose name starts with a dot would be
    // noticed.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    QCOMPARE(services_->beeper.beeps, 1);
    QCOMPARE(shown(), QStringList{box(kFailedWrite + systemReason(EFBIG))});
}

void FileSaveTest::writeToAFullDeviceReportsTheReason() {
    // A node of its own like /dev/full, so that a fault cannot replace the system's.
    const QString full = path(QStringLiteral("full"));
    // Creating a device node needs privileges that an ordinary user lacks, hence the skip. Writes
    // to this device fail with ENOSPC.
    if (mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        QSKIP("cannot make a device node here");
    }
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    save(full);
    QCOMPARE(shown(), QStringList{box(kFailedWrite + systemReason(ENOSPC))});
    // The word struct is required because stat is also the name of the function called on the next
    // line.
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(full).constData(), &status), 0);
    // The node must still be a character device; a save that renamed a new file over it would
    // leave a regular one.
    QVERIFY(S_ISCHR(status.st_mode));
}

void FileSaveTest::writableFileInAFolderThatRefusesNewFiles_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    // Null, not merely empty, is what the test body looks for to decide between a written file and
    // a refusal.
    QTest::addColumn<QString>("prompt"); // null: written
    QTest::newRow("nominal: overwrite writes the file in place")
        << kOverwrite << QStringLiteral("a.txt") << QString();
    QTest::newRow("save onto it writes it in place")
        << kSave << QStringLiteral("a.txt") << QString();
    QTest::newRow("save as a new file there fails with the reason")
        << kSave << QStringLiteral("new.txt") << kFailedWrite + systemReason(EACCES);
}

void FileSaveTest::writableFileInAFolderThatRefusesNewFiles() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, prompt);
    const QString filePath = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(filePath, "old\r\n"));
    // Write permission for all lets the unprivileged user below write the file, whoever owns it.
    QVERIFY(QFile::setPermissions(filePath, QFileDevice::Permissions(0x6666))); // rw for all
    open(filePath);
    forgetOutcomes();
    form_->RichTextBox1().setText(QStringLiteral("本文"));
    // Without write permission on the folder no file can be created in it or renamed within it, so
    // writing a.txt in place is the one way left. This comes after the file is created, which
    // needs that permission.
    QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::Permissions(0x5555))); // r-x

    {
        // Root ignores permission bits, so the command runs as an ordinary user. Leaving the block
        // ends that before the folder is unlocked.
        const testing::UnprivilegedUser user;
        QVERIFY(user.unprivileged());
        run(command, path(target));
    }
    // Unlocked ahead of the comparisons, because a failing QCOMPARE returns at once and would
    // leave a folder whose contents its owner cannot delete.
    QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::Permissions(0x7700)));
    QCOMPARE(shown(), prompt.isNull() ? QStringList() : QStringList{box(prompt)});
    QCOMPARE(services_->beeper.beeps, prompt.isNull() ? 0 : 1);
    QCOMPARE(fileBytes(filePath),
             prompt.isNull() ? QByteArray("\x96\x7B\x95\xB6\r\n") : QByteArray("old\r\n"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("a.txt")});
}

void FileSaveTest::unmappableCharactersAreAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("opened"); // the file, opened before the command
    QTest::addColumn<QString>("typed");     // then the text, unless null
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("prompt");     // null: no question
    QTest::addColumn<QByteArray>("written"); // the file afterwards
    const QByteArray old("old\r\n");
    // An emoji, a kanji outside the code page, Hangul.
    const QString typed = QStringLiteral("a😀b𠮷c한");
    // The count is in characters, not UTF-16 units: 😀 and 𠮷 take two units each and 한 one, which
    // makes five units but three characters. Each is then replaced by a single question mark,
    // giving "a?b?c?".
    const QString asked =
        QStringLiteral("保存できない文字が3文字あります。最初の文字は「😀」(U+1F600)です。\r\n"
                       "「?」に置き換えて保存しますか？");
    QTest::newRow("nominal: save, OK writes question marks")
        << kSave << old << typed << kAnswerOk << asked << QByteArray("a?b?c?\r\n");
    QTest::newRow("save, Cancel writes nothing")
        << kSave << old << typed << kAnswerCancel << asked << old;
    QTest::newRow("overwrite, OK writes question marks")
        << kOverwrite << old << typed << kAnswerOk << asked << QByteArray("a?b?c?\r\n");
    QTest::newRow("overwrite, Cancel writes nothing")
        << kOverwrite << old << typed << kAnswerCancel << asked << old;
    // Bytes 85 40 are not defined in the code page: they were read as U+FFFD.
    QTest::newRow("overwrite of a file that was not valid Shift_JIS")
        << kOverwrite << QByteArray("a\x85\x40") << QString() << kAnswerOk
        << QStringLiteral(
               "保存できない文字が1文字あります。最初の文字は「\uFFFD」(U+FFFD)です。\r\n"
               "「?」に置き換えて保存しますか？")
        << QByteArray("a?\r\n");
    // A UTF-8 file holds every character but a lone surrogate; a UTF-16 one too.
    QTest::newRow("overwrite of a UTF-8 file asks nothing")
        << kOverwrite << QByteArray("\xE3\x81\x82") << typed << kAnswerOk << QString()
        << typed.toUtf8() + "\r\n";
    const QString lone = QString(QChar(0xD83D)) + QLatin1Char('a');
    // FF FE is the little-endian byte order mark and 42 30 is あ. The expected bytes need an
    // explicit length of 10, since the literal contains zero bytes that would otherwise end it
    // early.
    QTest::newRow("overwrite of a UTF-16 file with a lone surrogate")
        << kOverwrite << QByteArray("\xFF\xFE\x42\x30", 4) << lone << kAnswerOk
        << QStringLiteral("保存できない文字が1文字あります。最初の文字は「%1」(U+D83D)です。\r\n"
                          "「?」に置き換えて保存しますか？")
               .arg(QChar(0xD83D))
        << QByteArray("\xFF\xFE?\0a\0\r\0\n\0", 10);
}

void FileSaveTest::unmappableCharactersAreAskedAbout() {
    QFETCH(QString, command);
    QFETCH(QByteArray, opened);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, prompt);
    QFETCH(QByteArray, written);
    const QString filePath = path(QStringLiteral("a.txt"));
    QVERIFY(writeFile(filePath, opened));
    open(filePath);
    // A null text leaves the editor with what open() read, which is how the row with undefined
    // bytes tests U+FFFD.
    if (!typed.isNull()) {
        form_->RichTextBox1().setText(typed);
    }
    forgetOutcomes();
    // Queued in every row, also where no question is expected; there the empty list of boxes
    // proves that it was not needed.
    services_->messages.answers = {answer};

    run(command, filePath);
    QCOMPARE(shown(), prompt.isNull() ? QStringList()
                                      : QStringList{box(prompt, MessageButtons::OkCancel,
                                                        QStringLiteral("注意！"))});
    QCOMPARE(fileBytes(filePath), written);
    if (command == kSave) {
        // Cancel must stop the save before the file dialog, while OK leads to exactly one.
        QCOMPARE(services_->fileDialogs.opened, answer == kAnswerOk ? 1 : 0);
    }
}

void FileSaveTest::jisCharactersAreWrittenAsWindowsWritesThem_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("opened"); // the file opened first, unless null
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("readBack"); // the text when the written file is opened again
    // One row per character: the code point typed, its two Shift_JIS bytes in hex, and the code
    // point those bytes decode to. For example, U+301C is written as 81 60, which reads back as
    // U+FF5E.
    const struct {
        const char16_t* typed;
        const char* bytes;
        const char16_t* readBack;
    } characters[] = {
        {u"\u301c", "8160", u"\uff5e"}, {u"\u2212", "817c", u"\uff0d"},
        {u"\u2016", "8161", u"\u2225"}, {u"\u2014", "815c", u"\u2015"},
        {u"\u00a2", "8191", u"\uffe0"}, {u"\u00a3", "8192", u"\uffe1"},
        {u"\u00ac", "81ca", u"\uffe2"},
    };
    // With U+301C the text "10じ〜" must become 31 30 82 B6 81 60 0D 0A. fromHex skips the spaces in
    // the strings. The null byte array means that no file is opened first.
    for (const auto& character : characters) {
        const QString typed = QString::fromUtf16(character.typed);
        QTest::addRow("save: U+%04X", unsigned(typed.at(0).unicode()))
            << kSave << QByteArray() << QStringLiteral("10じ") + typed
            << QByteArray::fromHex(QByteArray("3130 82b6") + character.bytes + "0d0a")
            << QStringLiteral("10じ") + QString::fromUtf16(character.readBack) +
                   QStringLiteral("\r\n");
    }
    // The file's own form of ≒ (NEC row 13) stays beside a typed 〜.
    QTest::newRow("overwrite keeps the file's byte forms")
        << kOverwrite << QByteArray::fromHex("8790") << QStringLiteral("\u301c≒")
        << QByteArray::fromHex("8160 8790 0d0a") << QStringLiteral("\uff5e≒\r\n");
    // UTF-8 can hold U+301C itself, so here the character returns unchanged and not as U+FF5E.
    QTest::newRow("overwrite of a UTF-8 file keeps 〜 U+301C")
        << kOverwrite << QByteArray("\xE3\x81\x82") << QStringLiteral("\u301c")
        << QByteArray("\xE3\x80\x9C\r\n") << QStringLiteral("\u301c\r\n");
}

// Written in the bytes Windows writes, with no question about "?"; opened again, they read as
// Windows' code points of the same characters.
void FileSaveTest::jisCharactersAreWrittenAsWindowsWritesThem() {
    QFETCH(QString, command);
    QFETCH(QByteArray, opened);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    QFETCH(QString, readBack);
    const QString filePath = path(QStringLiteral("a.txt"));
    // The save rows start with no file at all; the overwrite rows need one open, and its encoding
    // decides the bytes written.
    if (!opened.isNull()) {
        QVERIFY(writeFile(filePath, opened));
        open(filePath);
    }
    form_->RichTextBox1().setText(typed);

    run(command, filePath);
    QCOMPARE(shown(), QStringList());
    // Compared as spaced hex so that a mismatch is readable in the test log.
    QCOMPARE(fileBytes(filePath).toHex(' '), written.toHex(' '));
    // The editor still holds the typed text, so the file has to be opened again to see what its
    // bytes decode to. The CR LF added on saving is then part of the text.
    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), readBack);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it; without that the meta-object code would not link.
QTEST_MAIN(FileSaveTest)
#include "file_save_test.moc"
