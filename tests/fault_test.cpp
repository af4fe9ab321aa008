// Faults of the world outside the program, met through the whole main window: files and
// folders that change under it between opening and saving, a full device, a settings store
// that cannot be written at shut-down, and files that are huge or hold NUL bytes. After each
// fault the writer's text is still there, nothing is left half-written, and the program goes
// on (or ends, and starts again) as usual.

#include "main_window/form1.h"
#include "main_window/settings/settings_keys.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/code_page_932.h"
#include "platform/services/ini_settings_store.h"
#include "platform/widgets/check_box.h"
#include "tests/support/controls.h"
#include "tests/support/files.h"
#include "tests/support/settings_runs.h"
#include "tests/support/test_services.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>
#include <memory>

using namespace harunami;
using testing::fileBytes;
using testing::writeFile;

namespace {

const QString kTitleSuffix = QStringLiteral(" - 文字数カウンターはるなみ");
const QString kFailedWrite = QStringLiteral("保存できませんでした。\r\n");

enum class FileFault { FolderVanishes, FileBecomesFolder, DeviceIsFull };
enum class SettingsFault { FileIsFolder, FolderIsAFile, FolderIsReadOnlyForEveryone };

bool isCharacterDevice(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Every entry under `folder` with the bytes of each regular file: two equal snapshots mean
// that nothing was written, renamed or left behind.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        entries << path + (info.isFile() ? QLatin1Char(' ') + fileBytes(path).toHex() : QString());
    }
    entries.sort();
    return entries;
}

// Runs the event loop until the program ends by itself after `action`; false when it did not
// end within ten seconds.
bool endsAfter(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10'000);
    return QCoreApplication::exec() == 0;
}

bool opensWithDefaults(Form1& form) {
    return form.genkou() == 400 &&
           testing::menuItem(form, QStringLiteral("mn_option_gen400")).isChecked() &&
           form.chkSho().value() == CheckValue::Unchecked &&
           form.chkAuto().value() == CheckValue::Checked &&
           form.chkKai().value() == CheckValue::Checked;
}

} // namespace

class FaultTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fileFaultBeforeWriting_data();
    void fileFaultBeforeWriting();
    void settingsFaultAtShutDown_data();
    void settingsFaultAtShutDown();
    void fileWithNulBytesOpensWhole();
    void hugeFileOpensWithItsCount();

private:
    void open(const QString& path);

    std::unique_ptr<testing::TestServices> services_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void FaultTest::init() {
    services_ = std::make_unique<testing::TestServices>();
    form_ = std::make_unique<Form1>(services_->services());
    form_->load();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void FaultTest::cleanup() {
    form_.reset();
    services_.reset();
    dir_.reset();
}

void FaultTest::open(const QString& path) {
    services_->fileDialogs.openAnswers = {path};
    testing::menuItem(*form_, QStringLiteral("mn_file_open")).trigger();
}

void FaultTest::fileFaultBeforeWriting_data() {
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<QString>("command"); // the File menu item that writes
    QTest::addColumn<QString>("message"); // the box shown (a failure adds the system's reason)
    const QString refused = QStringLiteral("読み取り専用ファイルです。上書きできません。");
    QTest::newRow("robustness: the file's folder vanishes, then overwrite")
        << FileFault::FolderVanishes << "mn_file_uwagaki" << kFailedWrite;
    QTest::newRow("robustness: the file's folder vanishes, then save onto it")
        << FileFault::FolderVanishes << "mn_file_save" << kFailedWrite;
    QTest::newRow("robustness: the file is replaced by a folder, then overwrite")
        << FileFault::FileBecomesFolder << "mn_file_uwagaki" << refused;
    QTest::newRow("robustness: the file is replaced by a full device, then overwrite")
        << FileFault::DeviceIsFull << "mn_file_uwagaki" << kFailedWrite;
}

void FaultTest::fileFaultBeforeWriting() {
    QFETCH(FileFault, fault);
    QFETCH(QString, command);
    QFETCH(QString, message);
    const QString folder = dir_->filePath(QStringLiteral("原稿"));
    const QString path = folder + QStringLiteral("/draft.txt");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(path, encodeCp932(u"第一章\r\n")));
    open(path);
    QTest::keyClick(&form_->RichTextBox1(), Qt::Key_End, Qt::ControlModifier);
    testing::typeText(&form_->RichTextBox1(), QStringLiteral("春の波"));
    const QString text = form_->RichTextBox1().text();
    QCOMPARE(text, QStringLiteral("第一章\r\n春の波"));
    const QString label = form_->countLabel().text();

    switch (fault) {
    case FileFault::FolderVanishes:
        QVERIFY(QDir(folder).removeRecursively());
        break;
    case FileFault::FileBecomesFolder:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        break;
    case FileFault::DeviceIsFull:
        // A node of its own like /dev/full, so that a fault cannot replace the system's.
        QVERIFY(QFile::remove(path));
        if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
            QSKIP("cannot make a device node here");
        }
        break;
    }
    const QStringList before = snapshot(dir_->path());
    services_->fileDialogs.saveAnswers = {path};
    testing::prepareMenu(*form_, QStringLiteral("mn_file"));
    testing::menuItem(*form_, command).trigger();

    // The writer hears of it, and keeps the text, the file path and the title.
    QCOMPARE(services_->beeper.beeps, 1);
    QCOMPARE(services_->messages.shown.size(), 1);
    const QString shown = services_->messages.shown.first().prompt;
    if (message == kFailedWrite) {
        QVERIFY2(shown.startsWith(kFailedWrite) && shown.size() > kFailedWrite.size(),
                 qPrintable(shown)); // the system's reason follows
    } else {
        QCOMPARE(shown, message);
    }
    QCOMPARE(form_->RichTextBox1().text(), text);
    QCOMPARE(form_->countLabel().text(), label);
    QCOMPARE(form_->filePath(), path);
    QCOMPARE(form_->windowTitle(), path + kTitleSuffix);
    // Nothing half-written: no file made, renamed, or left behind beside the fault.
    QCOMPARE(snapshot(dir_->path()), before);
    if (fault == FileFault::DeviceIsFull) {
        QVERIFY(isCharacterDevice(path));
    }

    // Once the world is put right, the same command writes the whole text.
    if (QFileInfo(path).isDir()) {
        QVERIFY(QDir(path).removeRecursively());
    } else if (QFileInfo::exists(path)) {
        QVERIFY(QFile::remove(path));
    }
    QVERIFY(QDir().mkpath(folder));
    services_->messages.shown.clear();
    services_->fileDialogs.saveAnswers = {path};
    testing::prepareMenu(*form_, QStringLiteral("mn_file"));
    testing::menuItem(*form_, command).trigger();
    QCOMPARE(services_->messages.shown.size(), 0);
    QCOMPARE(fileBytes(path), encodeCp932(text) + "\r\n");
}

void FaultTest::settingsFaultAtShutDown_data() {
    QTest::addColumn<SettingsFault>("fault");
    QTest::newRow("robustness: the settings file is a folder") << SettingsFault::FileIsFolder;
    QTest::newRow("robustness: a file stands where the settings folder goes")
        << SettingsFault::FolderIsAFile;
    QTest::newRow("robustness: the settings folder is read-only, even for root")
        << SettingsFault::FolderIsReadOnlyForEveryone;
}

void FaultTest::settingsFaultAtShutDown() {
    QFETCH(SettingsFault, fault);
    QString folder = dir_->filePath(QStringLiteral("config"));
    switch (fault) {
    case SettingsFault::FileIsFolder:
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sorate.ini")));
        break;
    case SettingsFault::FolderIsAFile:
        QVERIFY(writeFile(folder, "not a folder\n"));
        break;
    case SettingsFault::FolderIsReadOnlyForEveryone:
        // A file system that refuses new files whoever asks: CI runs as root.
        folder = QStringLiteral("/proc/self");
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/sorate.ini")));
        break;
    }
    const QStringList before = snapshot(dir_->path());
    // The store says so; the program goes on all the same.
    QVERIFY(!IniSettingsStore(folder).write(kSettingsApplication, kSettingsSection,
                                            {{QStringLiteral("genkou"), QStringLiteral("800")}}));

    {
        testing::Run first(folder);
        QVERIFY(first.start());
        testing::menuItem(*first.form, QStringLiteral("mn_option_gen800")).trigger();
        QCOMPARE(first.form->genkou(), 800);
        QVERIFY(endsAfter([&] { first.form->close(); }));
        QVERIFY(!first.form->isVisible());
    }
    QCOMPARE(snapshot(dir_->path()), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/self/sorate.ini")));

    // The next start opens as a first run would, and ends again.
    {
        testing::Run second(folder);
        QVERIFY(second.start());
        QVERIFY(opensWithDefaults(*second.form));
        QVERIFY(endsAfter([&] { second.form->close(); }));
    }
    QCOMPARE(snapshot(dir_->path()), before);

    if (fault == SettingsFault::FolderIsReadOnlyForEveryone) {
        return;
    }
    // Once the fault is gone, the store works again.
    QVERIFY(QFileInfo(folder).isDir() ? QDir(folder).removeRecursively() : QFile::remove(folder));
    {
        testing::Run third(folder);
        QVERIFY(third.start());
        testing::menuItem(*third.form, QStringLiteral("mn_option_gen800")).trigger();
        QVERIFY(endsAfter([&] { third.form->close(); }));
    }
    testing::Run fourth(folder);
    QVERIFY(fourth.start());
    QCOMPARE(fourth.form->genkou(), 800);
}

void FaultTest::fileWithNulBytesOpensWhole() {
    // NUL bytes inside a line, alone on a line, and ending the file.
    const QByteArray bytes("a\0b\r\n\0\r\n\x82\xa0\0", 11);
    const QString path = dir_->filePath(QStringLiteral("nul.txt"));
    QVERIFY(writeFile(path, bytes));
    open(path);
    const QString expected = QStringLiteral("a") + QChar(0) + QStringLiteral("b\r\n") + QChar(0) +
                             QStringLiteral("\r\nあ") + QChar(0);
    QCOMPARE(form_->RichTextBox1().text(), expected);
    // Ten characters; by the exclusion rule the two line breaks count 0.
    QCOMPARE(form_->countLabel().text(), QStringLiteral("6"));
    form_->chkKai().click();
    QCOMPARE(form_->countLabel().text(), QStringLiteral("10"));
    // Saved again, every NUL byte is still there.
    testing::prepareMenu(*form_, QStringLiteral("mn_file"));
    testing::menuItem(*form_, QStringLiteral("mn_file_uwagaki")).trigger();
    QCOMPARE(fileBytes(path), bytes + "\r\n");
}

void FaultTest::hugeFileOpensWithItsCount() {
    // 200 MiB of prose lines: each line is 52 times "あいうえおｱｲｳ abc" and a CR LF, 886
    // bytes; it counts 626 characters by the plain rule and 572 by the exclusion rule.
    const QByteArray unit = encodeCp932(u"あいうえおｱｲｳ abc");
    QCOMPARE(unit.size(), 17);
    const QByteArray line = unit.repeated(52) + "\r\n";
    const qsizetype lines = (qsizetype(200) << 20) / line.size() + 1;
    const QString path = dir_->filePath(QStringLiteral("huge.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block = line.repeated(1000);
        for (qsizetype written = 0; written < lines; written += 1000) {
            const QByteArray& chunk =
                lines - written >= 1000 ? block : line.repeated(int(lines - written));
            QCOMPARE(file.write(chunk), qint64(chunk.size()));
        }
    }
    QVERIFY(QFileInfo(path).size() >= (qint64(200) << 20));

    QElapsedTimer clock;
    clock.start();
    open(path);
    qInfo("opened %lld bytes in %.1f s", QFileInfo(path).size(), double(clock.elapsed()) / 1000);
    QCOMPARE(form_->windowTitle(), path + kTitleSuffix);
    QCOMPARE(form_->countLabel().text(), QString::number(572 * lines));
    form_->chkKai().click();
    QCOMPARE(form_->countLabel().text(), QString::number(626 * lines));
    // The last line and the empty one after the final line break.
    const QTextDocument& document = *form_->RichTextBox1().document();
    QCOMPARE(document.blockCount(), lines + 1);
    QCOMPARE(document.lastBlock().text(), QString());
    QCOMPARE(document.lastBlock().previous().text(),
             QStringLiteral("あいうえおｱｲｳ abc").repeated(52));
}

QTEST_MAIN(FaultTest)
#include "fault_test.moc"
