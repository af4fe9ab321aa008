#pragma once

#include "platform/services/recovery_copy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace harunami {

// The bytes of a recovery copy file: a line that names the format and its version, then the
// copy's fields and a SHA-256 of them, so that a file cut short or damaged is told from a whole
// one.
QByteArray encodeRecoveryCopy(const RecoveryCopy& copy);

struct RecoveryRead {
    std::optional<RecoveryCopy> copy; // empty when the bytes are not a whole copy
    QString problem;                  // why not, in a few words, when empty
};
RecoveryRead decodeRecoveryCopy(QByteArrayView bytes);

} // namespace harunami
