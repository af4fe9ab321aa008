/*
 * Reads and writes whole files as raw bytes, without decoding or line break conversion, and tells
 * whether a file is write-protected.
 */
#include "platform/qt_text_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace harunami {

std::optional<QByteArray> QtTextFiles::readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

bool QtTextFiles::writeAll(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes beside the target and replaces it only in commit(), so a failed open, short
    // write or failed commit leaves the existing file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A path that does not exist is not read-only; for an existing file, one write bit of the three is
// enough to make this false.
bool QtTextFiles::isReadOnly(const QString& path) {
    const QFileInfo info(path);
    return info.exists() &&
           !(info.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace harunami
