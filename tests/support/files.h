#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace harunami::testing {

// Writes `bytes` as the whole of the file at `path`; false when that failed.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes of the file at `path`, or a text no comparison expects where it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot open)");
}

// chmod a-w; false when that failed.
[[nodiscard]] inline bool makeReadOnly(const QString& path) {
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
}

} // namespace harunami::testing
