#include "platform/services/qt_text_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace harunami {
namespace {

WriteOutcome refused() {
    return {WriteOutcome::Status::AccessRefused, {}};
}

WriteOutcome failed(const QString& reason) {
    return {WriteOutcome::Status::Failed, reason};
}

bool hasWriteBit(const QFileInfo& info) {
    return info.permissions() &
           (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

// The system refuses access when the target (followed through links) is a folder, is a file
// without any write bit (root included: the bits decide, not whether open() would succeed), or
// is a file this user may not write.
bool refusesAccess(const QFileInfo& target) {
    return target.isDir() || (target.exists() && (!hasWriteBit(target) || !target.isWritable()));
}

// Writes every byte, going on after a short write so that a failure reports the system's reason.
bool writeEvery(QFileDevice& file, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// A device or pipe has no old content to keep, and renaming over it would replace the node.
WriteOutcome writeDirectly(const QString& path, const QByteArray& bytes) {
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeEvery(device, bytes)) {
        return failed(device.errorString());
    }
    return {};
}

} // namespace

ReadOutcome QtTextFiles::readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {ReadOutcome::Status::CannotOpen, {}};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {ReadOutcome::Status::CannotRead, {}};
    }
    return {ReadOutcome::Status::Read, bytes};
}

WriteOutcome QtTextFiles::writeAll(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (refusesAccess(target)) {
        return refused();
    }
    if (target.exists() && !target.isFile()) {
        return writeDirectly(path, bytes);
    }
    // Write-then-rename: until commit() the old file stays as it was, and a link stays a link
    // (the file it points to is replaced, with its permissions). Unbuffered, because Qt's
    // commit() renames even when flushing its own write buffer fails.
    QSaveFile file(path);
    // In a folder this user may not write to, no temporary file can be made beside a file that
    // is writable all the same: that file is then written in place. A new file there fails.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failed(file.errorString());
    }
    if (!writeEvery(file, bytes) || !file.commit()) {
        return failed(file.errorString()); // the temporary file goes with `file`
    }
    return {};
}

bool QtTextFiles::isReadOnly(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !hasWriteBit(info);
}

} // namespace harunami
