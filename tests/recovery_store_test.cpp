/*
 * Checks FileRecoveryStore against real files in a temporary folder: what a program leaves there
 * when it is running, was killed or removed its copy, and what the next start is offered. Several
 * stores on one folder play several programs, and the end of a store's scope plays the end of a
 * program. A copy lies in a file ending in .copy, a write cut short in .part, and bytes that
 * cannot be decoded are set aside as .unreadable. The tests build these names themselves, so a
 * change of the endings has to be made here too.
 */
#include "platform/services/file_recovery_store.h"
#include "platform/services/recovery_format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace harunami;

namespace {

RecoveryCopy copyOf(const QString& text) {
    RecoveryCopy copy;
    copy.text = text;
    copy.filePath = QStringLiteral("/tmp/a.txt");
    copy.encoding = {Encoding::Utf8, true, {}};
    copy.anchor = 1;
    copy.caret = 2;
    copy.title = QStringLiteral("/tmp/a.txt - 文字数カウンターはるなみ");
    return copy;
}

QStringList filesIn(const QString& folder) {
    // Hidden entries are not listed, so an empty result speaks only of visible files.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A store whose program ends without removing its copy, as a kill does.
void leaveCopyBehind(const QString& folder, const RecoveryCopy& copy) {
    // Destroyed at the end of this function without a call to remove. Callers look for the file
    // straight away, so they rely on the kept copy being on disk once the store is gone.
    FileRecoveryStore store(folder);
    store.keep(copy);
}

} // namespace

class RecoveryStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Replacing the old QTemporaryDir deletes its folder with all files, so each data row starts
    // with an empty one.
    void init() { folder_ = std::make_unique<QTemporaryDir>(); }

    void aCopyOfARunningProgramIsNeverOffered() {
        FileRecoveryStore running(path());
        running.keep(copyOf(QStringLiteral("書きかけ")));
        // Waited for, since the file need not be there yet when keep returns. The second store is
        // made only once there is something it could wrongly offer.
        QTRY_VERIFY(filesIn(path()).filter(QStringLiteral(".copy")).size() == 1);
        FileRecoveryStore starting(path());
        QVERIFY(!starting.takeLeftover().has_value());
    }

    void aCopyLeftBehindIsOfferedOnceAndAdopted() {
        const RecoveryCopy copy = copyOf(QStringLiteral("𠮷野\u00A0家\r\n"));
        leaveCopyBehind(path(), copy);
        {
            FileRecoveryStore next(path());
            // Both stores live at the same time, like two programs started one after the other.
            FileRecoveryStore another(path());
            const std::optional<RecoveryCopy> offered = next.takeLeftover();
            QVERIFY(offered.has_value());
            QCOMPARE(*offered, copy);
            // Held by the program that offers it: a second start does not offer it too.
            QVERIFY(!another.takeLeftover().has_value());
            next.adoptLeftover();
            QVERIFY(!another.takeLeftover().has_value()); // now the copy of a running program
        }
        FileRecoveryStore third(path());
        // The adopting store ended without removing its copy, so the adopted copy counts as left
        // behind again and comes back unchanged.
        const std::optional<RecoveryCopy> again = third.takeLeftover();
        QVERIFY(again.has_value());
        QCOMPARE(*again, copy);
    }

    void aDiscardedCopyIsGone() {
        leaveCopyBehind(path(), copyOf(QStringLiteral("捨てる")));
        {
            FileRecoveryStore next(path());
            QVERIFY(next.takeLeftover().has_value());
            next.discardLeftover();
        }
        // Looked at after the scope has ended, so that the store has finished its work on the
        // folder.
        QVERIFY(filesIn(path()).isEmpty());
        FileRecoveryStore third(path());
        QVERIFY(!third.takeLeftover().has_value());
    }

    void removingLeavesNothing() {
        {
            FileRecoveryStore store(path());
            store.keep(copyOf(QStringLiteral("消す")));
            // Called right after keep, when the copy may not be written yet: no file may turn up
            // afterwards either.
            store.removeNow();
        }
        QVERIFY(filesIn(path()).isEmpty());
    }

    void anUnreadableCopyIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = encodeRecoveryCopy(copyOf(QStringLiteral("壊れた")));
        QTest::newRow("cut short") << whole.left(whole.size() - 5);
        QTest::newRow("garbage") << QByteArray("garbage");
        QTest::newRow("empty") << QByteArray();
    }

    void anUnreadableCopyIsSetAside() {
        QFETCH(QByteArray, bytes);
        leaveCopyBehind(path(), copyOf(QStringLiteral("壊れる前")));
        // value(0) gives an empty string when no file matches, and the next check catches that
        // before the name is used.
        const QString copyName = filesIn(path()).filter(QStringLiteral(".copy")).value(0);
        QVERIFY(!copyName.isEmpty());
        writeFile(copyName, bytes);
        {
            FileRecoveryStore next(path());
            QVERIFY(!next.takeLeftover().has_value());
        }
        // chopped(5) takes off the five characters of ".copy", so "x.copy" becomes "x.unreadable".
        const QString asideName = copyName.chopped(5) + QStringLiteral(".unreadable");
        // The whole list is compared: the .copy file must be gone, not merely joined by a second
        // one.
        QCOMPARE(filesIn(path()), QStringList{asideName});
        QFile aside(QDir(path()).filePath(asideName));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The bytes are kept as they were found, for the empty file too.
        QCOMPARE(aside.readAll(), bytes);
    }

    // A power cut or a kill in the middle of a write leaves the part written beside the last
    // whole copy: that copy is offered, whole, and the part goes.
    void aWriteCutShortLeavesThePreviousCopy_data() {
        // Which of the two files a start comes to first depends on their times.
        QTest::addColumn<int>("partAgeSeconds");
        // The sign is turned round where the time is set: an age of -10 puts the part 10 seconds
        // after the copy, and 10 puts it 10 seconds before.
        QTest::newRow("the part newer") << -10;
        QTest::newRow("the part older") << 10;
    }

    void aWriteCutShortLeavesThePreviousCopy() {
        QFETCH(int, partAgeSeconds);
        const RecoveryCopy previous = copyOf(QStringLiteral("前の版"));
        leaveCopyBehind(path(), previous);
        const QString copyName = filesIn(path()).filter(QStringLiteral(".copy")).value(0);
        const QString partName = copyName.chopped(5) + QStringLiteral(".part");
        // The first 40 bytes of a copy with another text. If the part were offered in any form,
        // the comparison with the previous copy would fail.
        writeFile(partName, encodeRecoveryCopy(copyOf(QStringLiteral("次の版"))).left(40));
        QFile part(QDir(path()).filePath(partName));
        // ReadWrite keeps the content, whereas WriteOnly alone would empty the file. setFileTime
        // needs the file to be open.
        QVERIFY(part.open(QIODevice::ReadWrite));
        const QDateTime copyTime = QFileInfo(QDir(path()).filePath(copyName)).lastModified();
        QVERIFY(
            part.setFileTime(copyTime.addSecs(-partAgeSeconds), QFileDevice::FileModificationTime));
        part.close();
        FileRecoveryStore next(path());
        const std::optional<RecoveryCopy> offered = next.takeLeftover();
        QVERIFY(offered.has_value());
        QCOMPARE(*offered, previous);
        QVERIFY(!filesIn(path()).contains(partName));
    }

    void aFolderThatCannotBeMadeIsReportedAndTypingGoesOn() {
        // A plain file stands where the parent folder should be, so making the folder fails
        // whatever rights the user running the test has.
        const QString file = QDir(path()).filePath(QStringLiteral("a-file"));
        writeFile(QStringLiteral("a-file"), "x");
        FileRecoveryStore store(file + QStringLiteral("/harunami"));
        QSignalSpy failures(&store, &RecoveryStore::failed);
        store.keep(copyOf(QStringLiteral("書けない")));
        // wait sees only signals sent after it has begun. The test therefore also requires that
        // keep returns first and the failure is reported later, through the event loop.
        QVERIFY(failures.wait(5000));
        QVERIFY(!failures.first().first().toString().isEmpty());
        // A folder that does not exist simply has nothing to offer.
        QVERIFY(!store.takeLeftover().has_value());
    }

    void theFolderComesFromTheDesktopsStateHome_data() {
        QTest::addColumn<QByteArray>("stateHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << QByteArray("/var/state-of-writer")
                             << QStringLiteral("/var/state-of-writer/harunami");
        QTest::newRow("unset") << QByteArray()
                               << QDir::homePath() + QStringLiteral("/.local/state/harunami");
        QTest::newRow("relative, so ignored")
            << QByteArray("state") << QDir::homePath() + QStringLiteral("/.local/state/harunami");
    }

    void theFolderComesFromTheDesktopsStateHome() {
        QFETCH(QByteArray, stateHome);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", stateHome);
        const QString folder = FileRecoveryStore::defaultFolder();
        // The variable belongs to the whole process. It is put back before the comparison, because
        // QCOMPARE returns on a failure and would leave the row's value to later tests.
        qputenv("XDG_STATE_HOME", saved);
        QCOMPARE(folder, expected);
    }

private:
    QString path() const { return folder_->path(); }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(QDir(path()).filePath(name));
        // Truncate matters when a shorter text replaces a whole copy: without it the old end could
        // remain.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

// No window is needed, but the waits above do need the event loop of the core application made
// here.
QTEST_GUILESS_MAIN(RecoveryStoreTest)
#include "recovery_store_test.moc"
