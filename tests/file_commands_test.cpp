/*
 * Drives a Form1 through its File menu and checks what reaches the disk, the title, the path, the
 * message boxes and the beeper. Fresh fake services, a fresh form and an empty temporary directory
 * are made for each test and each data row, so nothing carries over. A test writes its files,
 * queues the answer that a dialog or box will give, triggers the menu item, and then reads back
 * the file and the recorded outcomes. The answer has to be queued first, because the command asks
 * for it while trigger() is still running.
 */
#include "main_window/form1.h"
#include "platform/check_box.h"
#include "platform/text_area.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_services.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>

using namespace harunami;

namespace {

// Values of the "command" column in the data tables. run() compares with kSave alone and treats
// every other value as overwrite.
const QString kSave = QStringLiteral("save");
const QString kOverwrite = QStringLiteral("overwrite");
// Start of the prompt for a failed write; the tests append systemReason() with the errno they
// expect, so prompt and reason stand on two lines.
const QString kFailedWrite = QStringLiteral("保存できませんでした。\r\n");

// A file that cannot be opened yields a marker text and not an empty array, so a missing file
// cannot pass for an empty one in a comparison.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot open)");
}

// Writes without the Text flag, so CR LF and bytes of a legacy encoding reach the disk unchanged.
// The QFile closes and flushes when the helper returns, before the form opens the same path.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// chmod a-w
void makeReadOnly(const QString& path) {
    // setPermissions() replaces the whole set of bits, so listing only the read bits takes the
    // write bits away.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));
}

// The wording of strerror() depends on the platform and the locale, so the expected reason is
// built at run time and not spelled out in the tests.
QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A message box as one line, so that a test compares every box shown at once.
QString box(const QString& prompt, MessageButtons buttons = MessageButtons::Ok,
            const QString& title = QStringLiteral("HARUNAMI")) {
    // For example, box("x") gives "x [OK] HARUNAMI". The buttons and the title are part of the
    // string, so a wrong button set fails the same comparison as a wrong prompt.
    return prompt +
           (buttons == MessageButtons::Ok ? QStringLiteral(" [OK] ")
                                          : QStringLiteral(" [OK Cancel] ")) +
           title;
}

} // namespace

// Qt Test runs the private slots in order. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once for each row with init() before it and cleanup()
// after it.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryByte();
    void halfWidthKatakanaAndKanjiLoadAsTwoCharacters();
    void openingAReadOnlyFileLoadsItThenWarns_data();
    void openingAReadOnlyFileLoadsItThenWarns();
    void failedOpenKeepsWhatEarlierStepsDid_data();
    void failedOpenKeepsWhatEarlierStepsDid();
    void fileThatCouldNotBeOpenedIsOverwrittenLater();
    void refusedWriteShowsTheAccessError_data();
    void refusedWriteShowsTheAccessError();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void savingAnEmptyTextAsksFirst_data();
    void savingAnEmptyTextAsksFirst();
    void overwritingAnEmptyTextOnlyWarns();
    void overwriteWaitsForAnOpenedFile();
    void onlyOpenSetsTheFilePath();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writeToAFullDeviceReportsTheReason();
    void unmappableCharactersAreAskedAbout_data();
    void unmappableCharactersAreAskedAbout();

private:
    // Only builds a name inside the temporary directory; it neither creates the file nor checks
    // that it exists.
    QString path(const QString& name) const { return dir_->filePath(name); }
    void open(const QString& filePath);
    void save(const QString& filePath);
    void overwrite();
    void run(const QString& command, const QString& filePath);
    void forgetOutcomes();
    QStringList shown() const;

    // Owned by the test object and replaced for every run. The form is constructed from the
    // services, so services_ has to exist before form_ and is deleted after it.
    testing::TestServices* services_ = nullptr;
    Form1* form_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
};

void FileCommandsTest::init() {
    services_ = new testing::TestServices;
    form_ = new Form1(services_->services());
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
}

void FileCommandsTest::cleanup() {
    // The form goes first, while the services it was given still exist. Deleting the QTemporaryDir
    // last removes the directory with whatever the test left in it.
    delete form_;
    delete services_;
    delete dir_;
}

void FileCommandsTest::open(const QString& filePath) {
    // The assignment replaces any answer left in the queue, so one call offers exactly this path
    // to the open dialog.
    services_->fileDialogs.openAnswers = {filePath};
    form_->menuItem(QStringLiteral("mn_file_open")).trigger();
}

void FileCommandsTest::save(const QString& filePath) {
    services_->fileDialogs.saveAnswers = {filePath};
    form_->menuItem(QStringLiteral("mn_file_save")).trigger();
}

// Takes no path, because the command writes to the one the form holds from an earlier open. A test
// must therefore call open() before it.
void FileCommandsTest::overwrite() {
    form_->menuItem(QStringLiteral("mn_file_uwagaki")).trigger();
}

// Save onto `filePath`, or overwrite the file opened before (`filePath` names it).
void FileCommandsTest::run(const QString& command, const QString& filePath) {
    if (command == kSave) {
        save(filePath);
    } else {
        overwrite();
    }
}

// Clears what has been recorded so far, so that later checks see only the command under test.
// Queued answers are not touched; a test can set them before or after this call.
void FileCommandsTest::forgetOutcomes() {
    services_->messages.shown.clear();
    services_->beeper.beeps = 0;
    services_->fileDialogs.opened = 0;
}

// Keeps the order in which the boxes appeared. Comparing the whole list also catches a box too
// many, and an empty list means that none was shown.
QStringList FileCommandsTest::shown() const {
    QStringList boxes;
    for (const testing::ShownMessage& message : services_->messages.shown) {
        boxes.append(box(message.prompt, message.buttons, message.title));
    }
    return boxes;
}

void FileCommandsTest::roundTripKeepsEveryByte() {
    // "abcｱｲｳ", "漢字①㈱" (NEC row 13), "ⅰ髙～" (IBM extensions, in the NEC-selected rows that
    // code page 932 writes them to, and the full-width tilde), each line ending in CR LF.
    const QByteArray bytes("abc\xB1\xB2\xB3\r\n"
                           "\x8A\xBF\x8E\x9A\x87\x40\x87\x8A\r\n"
                           "\xEE\xEF\xEE\xE0\x81\x60\r\n");
    // U+FF5E is written as an escape because the full-width tilde is hard to tell from the wave
    // dash, U+301C, in source text.
    const QString text = QStringLiteral("abcｱｲｳ\r\n漢字①㈱\r\nⅰ髙\uFF5E\r\n");
    writeFile(path(QStringLiteral("a.txt")), bytes);

    open(path(QStringLiteral("a.txt")));
    QCOMPARE(form_->RichTextBox1().text(), text);
    overwrite();
    // Writing appends a CR LF even though this text already ends in one, so the file is two bytes
    // longer than the original.
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), bytes + "\r\n");
    save(path(QStringLiteral("b.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("b.txt"))), bytes + "\r\n");

    // Opened again, the text comes back with one more CR LF.
    open(path(QStringLiteral("b.txt")));
    QCOMPARE(form_->RichTextBox1().text(), text + QStringLiteral("\r\n"));
    QCOMPARE(shown(), QStringList());
}

// The three bytes are one single-byte character, B1, and one two-byte character, 8A BF. A text of
// two characters and a count of 2 show that the lead byte was paired correctly.
void FileCommandsTest::halfWidthKatakanaAndKanjiLoadAsTwoCharacters() {
    // Switched on before the file is opened, so that loading alone has to update the count label.
    form_->chkAuto().setValue(1);
    const QString filePath = path(QStringLiteral("kana kanji.txt"));
    writeFile(filePath, QByteArray("\xB1\x8A\xBF"));

    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("ｱ漢"));
    QCOMPARE(form_->countLabel().text(), QStringLiteral("2")); // reached auto-count
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
}

// The writable row is the control: it shows that the beep and the box come from the permissions
// and not from opening as such.
void FileCommandsTest::openingAReadOnlyFileLoadsItThenWarns_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("nominal: read-only file warns") << true;
    QTest::newRow("writable file loads silently") << false;
}

void FileCommandsTest::openingAReadOnlyFileLoadsItThenWarns() {
    QFETCH(bool, readOnly);
    const QString filePath = path(QStringLiteral("a.txt"));
    writeFile(filePath, QByteArray("\x96\x7B\x95\xB6")); // 本文
    // The bits are taken away only after the content has been written; the other order could make
    // writeFile() fail.
    if (readOnly) {
        makeReadOnly(filePath);
    }

    open(filePath);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("本文"));
    QCOMPARE(form_->windowTitle(), filePath + QStringLiteral(" - 文字数カウンターはるなみ"));
    QCOMPARE(services_->beeper.beeps, readOnly ? 1 : 0);
    QCOMPARE(shown(), readOnly ? QStringList{box(QStringLiteral("このファイルは読取専用です"))}
                               : QStringList());
}

// titleNamesIt tells how far the open got. The path is recorded in every row, but the title
// changes only when the file could be opened, even if reading it then fails.
void FileCommandsTest::failedOpenKeepsWhatEarlierStepsDid_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("titleNamesIt");
    QTest::newRow("cannot open: missing file") << QStringLiteral("missing.txt") << false;
    QTest::newRow("cannot open: a folder") << QStringLiteral("folder") << false;
    // Opens, but reading it fails with an input/output error.
    QTest::newRow("cannot read: process memory") << QStringLiteral("/proc/self/mem") << true;
}

void FileCommandsTest::failedOpenKeepsWhatEarlierStepsDid() {
    QFETCH(QString, target);
    QFETCH(bool, titleNamesIt);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    // absoluteFilePath() returns an absolute target unchanged, so "/proc/self/mem" stays outside
    // the temporary directory while "missing.txt" lands inside it.
    const QString filePath = QDir(dir_->path()).absoluteFilePath(target);
    // The check is limited to the row whose target must exist; without that condition the
    // missing-file row would be skipped as well.
    if (titleNamesIt && !QFileInfo::exists(filePath)) {
        QSKIP("no /proc on this system");
    }
    form_->RichTextBox1().setText(QStringLiteral("前の文"));

    open(filePath);
    // The path is taken over even when the open fails. fileThatCouldNotBeOpenedIsOverwrittenLater
    // depends on this.
    QCOMPARE(form_->filePath(), filePath);
    QCOMPARE(form_->windowTitle(), titleNamesIt
                                       ? filePath + QStringLiteral(" - 文字数カウンターはるなみ")
                                       : QStringLiteral("文字数カウンターはるなみ"));
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("前の文"));
    QCOMPARE(shown(), QStringList());
    QCOMPARE(services_->beeper.beeps, 0);
}

// Follows from the path being kept after a failed open: the overwrite creates new.txt, with three
// two-byte characters and the appended CR LF, eight bytes in all.
void FileCommandsTest::fileThatCouldNotBeOpenedIsOverwrittenLater() {
    form_->RichTextBox1().setText(QStringLiteral("前の文"));
    open(path(QStringLiteral("new.txt")));
    overwrite();
    QCOMPARE(fileBytes(path(QStringLiteral("new.txt"))),
             QByteArray("\x91\x4F\x82\xCC\x95\xB6\r\n"));
}

void FileCommandsTest::refusedWriteShowsTheAccessError_data() {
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
    // The form is given the path of the link, but the permissions of the file behind it decide.
    QTest::newRow("overwrite through a link to a read-only file")
        << kOverwrite << QStringLiteral("link.txt") << overwriteRefused;
    // A folder is refused with the same prompt as a read-only file, although its own permission
    // bits are not changed here.
    QTest::newRow("save onto a folder") << kSave << QStringLiteral("folder") << saveRefused;
}

void FileCommandsTest::refusedWriteShowsTheAccessError() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, prompt);
    const QByteArray old("\x8C\xC3\x82\xA2\r\n"); // 古い
    writeFile(path(QStringLiteral("read-only.txt")), old);
    makeReadOnly(path(QStringLiteral("read-only.txt")));
    QVERIFY(QFile::link(path(QStringLiteral("read-only.txt")), path(QStringLiteral("link.txt"))));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    // Overwriting needs a path in the form, which only opening supplies. Opening a read-only file
    // already beeps and shows a warning, so the records are cleared afterwards; otherwise the
    // count below would be 2.
    if (command == kOverwrite) {
        open(path(target));
    }
    forgetOutcomes();
    form_->RichTextBox1().setText(QStringLiteral("新しい文"));

    run(command, path(target));
    QCOMPARE(services_->beeper.beeps, 1);
    QCOMPARE(shown(), QStringList{box(prompt)});
    QCOMPARE(fileBytes(path(QStringLiteral("read-only.txt"))), old);
    // The mask 0x7077 keeps the owner, group and other bits and drops 0x0700, Qt's bits for the
    // current user. Those depend on who runs the test and would differ for root.
    QCOMPARE(QFileInfo(path(QStringLiteral("read-only.txt"))).permissions() & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QVERIFY(QFileInfo(path(QStringLiteral("link.txt"))).isSymLink());
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    // The three entries are read-only.txt, link.txt and folder. A fourth would be something that
    // the refused write left behind.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

void FileCommandsTest::cancelledDialogsChangeNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("open cancelled") << QStringLiteral("mn_file_open");
    QTest::newRow("save cancelled") << QStringLiteral("mn_file_save");
}

void FileCommandsTest::cancelledDialogsChangeNothing() {
    QFETCH(QString, item);
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    form_->menuItem(item).trigger(); // the fake dialogs answer "cancelled"
    // One opened dialog proves that the menu item did its work, so the unchanged state below comes
    // from the cancelled answer and not from an item that did nothing.
    QCOMPARE(services_->fileDialogs.opened, 1);
    QCOMPARE(form_->RichTextBox1().text(), QStringLiteral("本文"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("文字数カウンターはるなみ"));
    QVERIFY(form_->filePath().isEmpty());
    QCOMPARE(shown(), QStringList());
    QCOMPARE(services_->beeper.beeps, 0);
    QVERIFY(QDir(dir_->path()).isEmpty());
}

void FileCommandsTest::savingAnEmptyTextAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("nominal: OK writes only CR LF") << kAnswerOk;
    QTest::newRow("Cancel stops before the dialog") << kAnswerCancel;
}

void FileCommandsTest::savingAnEmptyTextAsksFirst() {
    QFETCH(int, answer);
    // The question comes up inside save(), so its answer has to be in place before. With Cancel,
    // the path that save() queues for the dialog is never asked for.
    services_->messages.answers = {answer};

    save(path(QStringLiteral("empty.txt")));
    QCOMPARE(shown(), QStringList{box(QStringLiteral("保存できるデータがありません"),
                                      MessageButtons::OkCancel, QStringLiteral("注意！"))});
    if (answer == kAnswerOk) {
        QCOMPARE(fileBytes(path(QStringLiteral("empty.txt"))), QByteArray("\r\n"));
    } else {
        QCOMPARE(services_->fileDialogs.opened, 0);
        QVERIFY(QDir(dir_->path()).isEmpty());
    }
}

// Differs from saving an empty text: the box offers only OK, so there is no way to go on, and the
// file keeps its three bytes.
void FileCommandsTest::overwritingAnEmptyTextOnlyWarns() {
    writeFile(path(QStringLiteral("a.txt")), "abc");
    open(path(QStringLiteral("a.txt")));
    form_->RichTextBox1().setText(QString());

    overwrite();
    QCOMPARE(shown(), QStringList{box(QStringLiteral("データがありません"))});
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), QByteArray("abc"));
}

void FileCommandsTest::overwriteWaitsForAnOpenedFile() {
    form_->show();
    form_->activateWindow();
    // Shortcuts are delivered only to an active window, so without this wait the key press further
    // down could be lost and the first half would pass for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QAction& item = form_->menuItem(QStringLiteral("mn_file_uwagaki"));
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    // The test reads the item's enabled state only after this call, once without a file and once
    // with one.
    form_->prepareMenu(QStringLiteral("mn_file"));
    QVERIFY(!item.isEnabled());
    // With the item disabled the shortcut must do nothing at all: no file appears and no box is
    // shown.
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QDir(dir_->path()).isEmpty());
    QCOMPARE(shown(), QStringList());

    // Once a file is open, the same keys overwrite it.
    writeFile(path(QStringLiteral("a.txt")), "abc");
    open(path(QStringLiteral("a.txt")));
    form_->RichTextBox1().setText(QStringLiteral("本文"));
    form_->prepareMenu(QStringLiteral("mn_file"));
    QVERIFY(item.isEnabled());
    QTest::keyClick(form_, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fileBytes(path(QStringLiteral("a.txt"))), QByteArray("\x96\x7B\x95\xB6\r\n"));
}

void FileCommandsTest::onlyOpenSetsTheFilePath() {
    const QString first = path(QStringLiteral("first.txt"));
    writeFile(first, "abc");
    open(first);
    // Kept for comparison, because saving under another name must leave the title as opening set
    // it.
    const QString title = form_->windowTitle();
    form_->RichTextBox1().setText(QStringLiteral("xyz"));

    save(path(QStringLiteral("second.txt")));
    QCOMPARE(fileBytes(path(QStringLiteral("second.txt"))), QByteArray("xyz\r\n"));
    QCOMPARE(form_->filePath(), first);
    QCOMPARE(form_->windowTitle(), title);

    form_->menuItem(QStringLiteral("mn_edit_clear")).trigger(); // asks; the fake answers OK
    QVERIFY(form_->RichTextBox1().isTextEmpty());
    QCOMPARE(form_->filePath(), first);

    form_->RichTextBox1().setText(QStringLiteral("uvw"));
    // After a save elsewhere and a cleared text, the overwrite still goes to first.txt, which
    // shows that neither step changed the target.
    overwrite();
    QCOMPARE(fileBytes(first), QByteArray("uvw\r\n"));
}

void FileCommandsTest::failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("characters");
    // 3000 characters stay inside Qt's own write buffer; 100000 go to the system at once.
    QTest::newRow("nominal: overwrite, small text") << kOverwrite << 3000;
    QTest::newRow("overwrite, large text") << kOverwrite << 100000;
    QTest::newRow("save onto an existing file") << kSave << 3000;
}

void FileCommandsTest::failedWriteKeepsTheOldFile() {
    QFETCH(QString, command);
    QFETCH(int, characters);
    const QString filePath = path(QStringLiteral("a.txt"));
    const QByteArray old("\x8C\xC3\x82\xA2\r\n"); // 古い
    writeFile(filePath, old);
    if (command == kOverwrite) {
        open(filePath);
    }
    // Each of these characters takes two bytes in the file, so the small text comes to 6002 bytes
    // with its CR LF, far above the limit of 1024 set below.
    form_->RichTextBox1().setText(QString(characters, QChar(u'新')));

    {
        // The inner block ends the life of the limit object before the checks, so it covers the
        // command and nothing else.
        const testing::FileSizeLimit limit(1024); // the disk fills after 1 KiB
        run(command, filePath);
    }
    QCOMPARE(fileBytes(filePath), old);
    // Hidden files are included in the count, so a temporary file whose name begins with a dot
    // would be noticed as well.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    QCOMPARE(services_->beeper.beeps, 1);
    // Exceeding a file size limit gives EFBIG, whereas a device without space gives ENOSPC, as in
    // the next test.
    QCOMPARE(shown(), QStringList{box(kFailedWrite + systemReason(EFBIG))});
}

void FileCommandsTest::writeToAFullDeviceReportsTheReason() {
    // A node of its own like /dev/full, so that a fault cannot replace the system's.
    const QString full = path(QStringLiteral("full"));
    // Creating a device node needs privileges that an ordinary user lacks, so the test is skipped
    // there and not failed.
    if (mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        QSKIP("cannot make a device node here");
    }
    form_->RichTextBox1().setText(QStringLiteral("本文"));

    save(full);
    QCOMPARE(shown(), QStringList{box(kFailedWrite + systemReason(ENOSPC))});
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(full).constData(), &status), 0);
    // The path must still be a character device. A write that put a regular file in its place
    // would have succeeded and lost the node.
    QVERIFY(S_ISCHR(status.st_mode));
}

void FileCommandsTest::unmappableCharactersAreAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("opened"); // the file, opened before the command
    QTest::addColumn<QString>("typed");     // then the text, unless null
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QByteArray>("written"); // the file afterwards
    const QByteArray old("old\r\n");
    // An emoji, a kanji outside the code page, Hangul.
    const QString typed = QStringLiteral("a😀b𠮷c한");
    // The count is by character and not by UTF-16 unit: the first two are surrogate pairs, yet the
    // prompt says 3, and each becomes a single question mark, giving "a?b?c?".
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
}

void FileCommandsTest::unmappableCharactersAreAskedAbout() {
    QFETCH(QString, command);
    QFETCH(QByteArray, opened);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, prompt);
    QFETCH(QByteArray, written);
    const QString filePath = path(QStringLiteral("a.txt"));
    writeFile(filePath, opened);
    open(filePath);
    // A null text means that the content read from the file is used as it is. For the bytes 61 85
    // 40 that is "a" and one U+FFFD, which is written as "a?".
    if (!typed.isNull()) {
        form_->RichTextBox1().setText(typed);
    }
    // Opening the file has counted one dialog already; without this reset the dialog count at the
    // end would be one too high.
    forgetOutcomes();
    services_->messages.answers = {answer};

    run(command, filePath);
    QCOMPARE(shown(), QStringList{box(prompt, MessageButtons::OkCancel, QStringLiteral("注意！"))});
    QCOMPARE(fileBytes(filePath), written);
    if (command == kSave) {
        // The question about the characters comes before the save dialog, so after Cancel no
        // dialog has been opened.
        QCOMPARE(services_->fileDialogs.opened, answer == kAnswerOk ? 1 : 0);
    }
}

// Supplies main() with a QApplication, which the form needs as a widget. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
