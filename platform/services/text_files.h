#pragma once

#include <QByteArray>
#include <QString>

namespace harunami {

// What became of reading a whole file. CannotOpen and CannotRead differ for the caller: a file
// that opened has been named in the window title before its bytes are read.
struct ReadOutcome {
    enum class Status { Read, CannotOpen, CannotRead };
    Status status = Status::Read;
    QByteArray bytes; // every byte of the file when Read
};

// What became of writing a whole file.
struct WriteOutcome {
    // AccessRefused is the access error: the file has the read-only attribute, the path is a
    // folder, or the system refuses this user access. Failed is every other failure.
    enum class Status { Written, AccessRefused, Failed };
    Status status = Status::Written;
    QString reason; // the system's words for a failure, empty when Written
};

// Whole-file access to the text files the program opens and saves.
class TextFiles {
public:
    virtual ~TextFiles() = default;
    virtual ReadOutcome readAll(const QString& path) = 0;
    // Replaces the file's content with `bytes`. A failed write leaves the old file as it was,
    // except where the file's folder refuses a temporary file: there the file is written in
    // place.
    virtual WriteOutcome writeAll(const QString& path, const QByteArray& bytes) = 0;
    // The read-only attribute: a file with no write permission bit at all, whoever asks.
    virtual bool isReadOnly(const QString& path) = 0;
};

} // namespace harunami
