#pragma once

#include "platform/codec/text_encoding.h"

#include <QString>

namespace harunami {

// What a start needs to put the main window back as a run that ended without closing left it:
// the text exactly as the text area read it (CR LF line breaks, every code unit kept), the file
// it came from with its encoding and byte forms, the selection as CR LF offsets and the title.
struct RecoveryCopy {
    QString text;
    QString filePath;
    FileEncoding encoding;
    qint64 anchor = 0; // where the selection began; the caret when nothing is selected
    qint64 caret = 0;
    QString title;
    friend bool operator==(const RecoveryCopy&, const RecoveryCopy&) = default;
};

} // namespace harunami
