/*
 * Implements the text file interface with Qt's file classes; no file stays open between calls, and
 * each call names its path.
 */
#pragma once

#include "platform/text_files.h"

namespace harunami {

class QtTextFiles final : public TextFiles {
public:
    std::optional<QByteArray> readAll(const QString& path) override;
    bool writeAll(const QString& path, const QByteArray& bytes) override;
    bool isReadOnly(const QString& path) override;
};

} // namespace harunami
