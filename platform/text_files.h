#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace harunami {

// Whole-file access to the text files the program opens and saves.
class TextFiles {
public:
    virtual ~TextFiles() = default;
    // Every byte of the file, or std::nullopt when it cannot be opened or read.
    virtual std::optional<QByteArray> readAll(const QString& path) = 0;
    // Replaces the file's content with `bytes`; false when that failed.
    virtual bool writeAll(const QString& path, const QByteArray& bytes) = 0;
    virtual bool isReadOnly(const QString& path) = 0;
};

} // namespace harunami
