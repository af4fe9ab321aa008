/*
 * Reads and writes whole files as bytes, with failures told in the returned outcome.
 */
#pragma once

#include "platform/services/text_files.h"

namespace harunami {

class QtTextFiles final : public TextFiles {
public:
    ReadOutcome readAll(const QString& path) override;
    WriteOutcome writeAll(const QString& path, const QByteArray& bytes) override;
    // False for a missing path.
    bool isReadOnly(const QString& path) override;
};

} // namespace harunami
