/*
 * Tests writing and read-only detection of QtTextFiles against real files in a temporary folder,
 * using Unix permission bits and a symbolic link. Qt Test calls init() before and cleanup() after
 * every test function and every data row, so each starts with an empty folder. The _data()
 * functions supply the rows that the functions of the same name fetch. Results are checked on disk
 * as well as through the returned WriteOutcome.
 */
#include "platform/services/qt_text_files.h"
#include "tests/support/files.h"
#include "tests/support/unprivileged_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace harunami;

class TextFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readOnlyAttributeIsTheAbsenceOfEveryWriteBit_data();
    void readOnlyAttributeIsTheAbsenceOfEveryWriteBit();
    void replacingAFileKeepsItsPermissionsAndLinks();
    void missingFolderFailsWithTheSystemsReason();
    void folderThatRefusesNewFiles_data();
    void folderThatRefusesNewFiles();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    QTemporaryDir* dir_ = nullptr;
    QtTextFiles files_;
};

void TextFilesTest::init() {
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
}

void TextFilesTest::cleanup() {
    // Deleting the QTemporaryDir also removes the folder and its contents from disk; init() sets
    // the pointer anew before the next row uses it.
    delete dir_;
}

void TextFilesTest::readOnlyAttributeIsTheAbsenceOfEveryWriteBit_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("nominal: chmod a-w") << 0444 << true;
    QTest::newRow("no permission at all") << 0000 << true;
    QTest::newRow("owner may write") << 0644 << false;
    // Whoever may write, the file is not read-only.
    QTest::newRow("only the group may write") << 0464 << false;
    QTest::newRow("only others may write") << 0446 << false;
}

void TextFilesTest::readOnlyAttributeIsTheAbsenceOfEveryWriteBit() {
    QFETCH(int, mode);
    QFETCH(bool, readOnly);
    QVERIFY(testing::writeFile(path(QStringLiteral("a.txt")), "abc"));
    QCOMPARE(chmod(QFile::encodeName(path(QStringLiteral("a.txt"))).constData(), mode), 0);
    QCOMPARE(files_.isReadOnly(path(QStringLiteral("a.txt"))), readOnly);
    // A file that does not exist counts as not read-only.
    QVERIFY(!files_.isReadOnly(path(QStringLiteral("missing.txt"))));
}

void TextFilesTest::replacingAFileKeepsItsPermissionsAndLinks() {
    QVERIFY(testing::writeFile(path(QStringLiteral("a.txt")), "old"));
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path(QStringLiteral("a.txt")), permissions)); // 0640
    // The link's target is relative, so it resolves against the link's own folder, whatever the
    // working directory.
    QVERIFY(QFile::link(QStringLiteral("a.txt"), path(QStringLiteral("link.txt"))));

    // Written through the link: replacing the link itself would leave "old" in a.txt and turn
    // link.txt into a regular file.
    QCOMPARE(files_.writeAll(path(QStringLiteral("link.txt")), "new").status,
             WriteOutcome::Status::Written);
    QVERIFY(QFileInfo(path(QStringLiteral("link.txt"))).isSymLink());
    QCOMPARE(testing::fileBytes(path(QStringLiteral("a.txt"))), QByteArray("new"));
    // The mask keeps the owner, group and other bits and drops 0x0700, Qt's bits for the current
    // user; 0640 gives 0x6040.
    QCOMPARE(QFileInfo(path(QStringLiteral("a.txt"))).permissions() & 0x7077, permissions);
    // Hidden entries are listed too, so a leftover temporary file would fail the comparison.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("a.txt"), QStringLiteral("link.txt")}));
}

void TextFilesTest::missingFolderFailsWithTheSystemsReason() {
    const WriteOutcome outcome = files_.writeAll(path(QStringLiteral("missing/a.txt")), "abc");
    QCOMPARE(outcome.status, WriteOutcome::Status::Failed);
    QCOMPARE(outcome.reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

void TextFilesTest::folderThatRefusesNewFiles_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("nominal: a writable file there is written in place") << true;
    QTest::newRow("a new file there fails with the system's reason") << false;
}

// Creating a file needs write permission on its folder, while changing an existing file's content
// needs it only on the file. Hence the same call succeeds in one row and fails in the other.
void TextFilesTest::folderThatRefusesNewFiles() {
    QFETCH(bool, exists);
    const QString folder = path(QStringLiteral("shared"));
    const QString file = folder + QStringLiteral("/a.txt");
    QVERIFY(QDir().mkdir(folder));
    if (exists) {
        QVERIFY(testing::writeFile(file, "old"));
        QCOMPARE(chmod(QFile::encodeName(file).constData(), 0666), 0);
    }
    // The folder may be entered and read by everyone, written by no one.
    QCOMPARE(chmod(QFile::encodeName(dir_->path()).constData(), 0755), 0);
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // Declared outside the block, so that the result outlives `user` and is checked after it is
    // gone.
    WriteOutcome outcome;
    {
        const testing::UnprivilegedUser user;
        // Permission bits do not hold root back, so the test means nothing with privileges.
        QVERIFY(user.unprivileged());
        QVERIFY(!QFileInfo(folder).isWritable());
        QCOMPARE(files_.isReadOnly(file), false);
        outcome = files_.writeAll(file, "new");
    }
    // Removing a.txt in cleanup() needs a writable folder again.
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    if (exists) {
        QCOMPARE(outcome.status, WriteOutcome::Status::Written);
        QCOMPARE(testing::fileBytes(file), QByteArray("new"));
    } else {
        QCOMPARE(outcome.status, WriteOutcome::Status::Failed);
        QCOMPARE(outcome.reason, QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    // Neither outcome may leave an extra file behind, and the failed write must not have created
    // a.txt.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             exists ? QStringList{QStringLiteral("a.txt")} : QStringList());
}

QTEST_MAIN(TextFilesTest)
#include "text_files_test.moc"
