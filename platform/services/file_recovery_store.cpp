#include "platform/services/file_recovery_store.h"

#include "platform/services/recovery_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace harunami {
namespace {

const QString kCopySuffix = QStringLiteral(".copy");
const QString kPartSuffix = QStringLiteral(".part");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kUnreadableSuffix = QStringLiteral(".unreadable");

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The lock file `path` opened and locked by this process, or -1 when another process holds it
// (or it cannot be opened).
int takeLock(const QString& path) {
    const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Gone first, then unlocked: a program that finds the lock free afterwards finds no copy.
void dropLock(const QString& path, int fd) {
    ::unlink(native(path).constData());
    ::close(fd);
}

bool writeWhole(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Writes `bytes` to `part`, syncs it, renames it to `target` and syncs the folder, so that
// after a power cut `target` holds either the old copy or the new one, whole. Returns the
// system's reason for a failure, empty on success.
QString writeDurably(const QString& folder, const QString& part, const QString& target,
                     const QByteArray& bytes) {
    if (!QDir().mkpath(folder)) {
        return systemReason(errno == 0 ? EACCES : errno);
    }
    const int fd = ::open(native(part).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return systemReason(errno);
    }
    if (!writeWhole(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(native(part).constData());
        return systemReason(error);
    }
    ::close(fd);
    if (::rename(native(part).constData(), native(target).constData()) != 0) {
        const int error = errno;
        ::unlink(native(part).constData());
        return systemReason(error);
    }
    const int folderFd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

QString removeFile(const QString& path) {
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT) {
        return systemReason(errno);
    }
    return {};
}

} // namespace

// Writes and removes this program's copy on a thread of its own, so that no keystroke waits
// for the disk. Only the newest request matters: one not yet started is replaced by a later
// one.
struct FileRecoveryStore::Writer {
    struct Request {
        std::optional<RecoveryCopy> copy; // empty: remove the copy
    };

    Writer(FileRecoveryStore& owner, QString folder, const QString& instance)
        : owner_(owner), folder_(std::move(folder)),
          part_(QDir(folder_).filePath(instance + kPartSuffix)),
          target_(QDir(folder_).filePath(instance + kCopySuffix)), thread_([this] { run(); }) {}

    ~Writer() {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void request(Request request) {
        {
            const std::lock_guard lock(mutex_);
            pending_ = std::move(request);
        }
        wake_.notify_all();
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || quit_; });
            if (!pending_) {
                return;
            }
            Request request = std::move(*pending_);
            pending_.reset();
            busy_ = true;
            lock.unlock();
            const QString problem = carryOut(request);
            if (!problem.isEmpty()) {
                QMetaObject::invokeMethod(
                    &owner_, [owner = &owner_, problem] { emit owner->failed(problem); },
                    Qt::QueuedConnection);
            }
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    QString carryOut(const Request& request) const {
        if (!request.copy) {
            const QString problem = removeFile(target_);
            removeFile(part_);
            return problem;
        }
        return writeDurably(folder_, part_, target_, encodeRecoveryCopy(*request.copy));
    }

    FileRecoveryStore& owner_;
    const QString folder_;
    const QString part_;
    const QString target_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Request> pending_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread thread_; // last: it starts running once everything above is ready
};

// A copy of a program that no longer runs, whose lock this program holds while it decides.
struct FileRecoveryStore::Leftover {
    QString instance;
    int lockFd = -1;
};

FileRecoveryStore::FileRecoveryStore(QString folder)
    : folder_(std::move(folder)),
      instance_(QStringLiteral("%1-%2")
                    .arg(::getpid())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))) {
    if (QDir().mkpath(folder_)) {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        lockFd_ = takeLock(QDir(folder_).filePath(instance_ + kLockSuffix));
    }
    writer_ = std::make_unique<Writer>(*this, folder_, instance_);
}

FileRecoveryStore::~FileRecoveryStore() {
    writer_.reset();
    if (leftover_) {
        releaseLeftover(false);
    }
    if (lockFd_ >= 0) {
        dropLock(QDir(folder_).filePath(instance_ + kLockSuffix), lockFd_);
    }
}

QString FileRecoveryStore::defaultFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is invalid and ignored, as the desktop's base directories say.
    const QString base =
        QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/harunami");
}

void FileRecoveryStore::keep(RecoveryCopy copy) {
    writer_->request({std::move(copy)});
}

void FileRecoveryStore::remove() {
    writer_->request({std::nullopt});
}

void FileRecoveryStore::removeNow() {
    remove();
    writer_->waitUntilIdle();
}

std::optional<RecoveryCopy> FileRecoveryStore::takeLeftover() {
    if (leftover_) {
        releaseLeftover(false);
    }
    const QDir folder(folder_);
    QFileInfoList found =
        folder.entryInfoList({QStringLiteral("*") + kCopySuffix, QStringLiteral("*") + kPartSuffix},
                             QDir::Files, QDir::Time);
    for (const QFileInfo& file : found) {
        const QString instance = file.completeBaseName();
        if (instance == instance_ || !QFileInfo::exists(file.filePath())) {
            continue; // this program's own, or already dealt with beside its part file
        }
        const QString lockPath = folder.filePath(instance + kLockSuffix);
        const int fd = takeLock(lockPath);
        if (fd < 0) {
            continue; // its program still runs
        }
        // A part file is a write cut short; the copy beside it, if any, is whole.
        ::unlink(native(folder.filePath(instance + kPartSuffix)).constData());
        if (!QFileInfo::exists(folder.filePath(instance + kCopySuffix))) {
            dropLock(lockPath, fd);
            continue;
        }
        QFile copyFile(folder.filePath(instance + kCopySuffix));
        std::optional<RecoveryCopy> copy;
        if (copyFile.open(QIODevice::ReadOnly)) {
            copy = decodeRecoveryCopy(copyFile.readAll()).copy;
            copyFile.close();
        }
        if (!copy) {
            QFile::remove(folder.filePath(instance + kUnreadableSuffix));
            QFile::rename(copyFile.fileName(), folder.filePath(instance + kUnreadableSuffix));
            dropLock(lockPath, fd);
            continue;
        }
        leftover_ = std::make_unique<Leftover>(Leftover{instance, fd});
        return copy;
    }
    return std::nullopt;
}

void FileRecoveryStore::adoptLeftover() {
    if (!leftover_) {
        return;
    }
    writer_->waitUntilIdle();
    const QDir folder(folder_);
    if (::rename(native(folder.filePath(leftover_->instance + kCopySuffix)).constData(),
                 native(folder.filePath(instance_ + kCopySuffix)).constData()) != 0) {
        emit failed(systemReason(errno));
    }
    releaseLeftover(false);
}

void FileRecoveryStore::discardLeftover() {
    if (leftover_) {
        releaseLeftover(true);
    }
}

void FileRecoveryStore::releaseLeftover(bool removeCopy) {
    const QDir folder(folder_);
    if (removeCopy) {
        ::unlink(native(folder.filePath(leftover_->instance + kCopySuffix)).constData());
    }
    dropLock(folder.filePath(leftover_->instance + kLockSuffix), leftover_->lockFd);
    leftover_.reset();
}

} // namespace harunami
