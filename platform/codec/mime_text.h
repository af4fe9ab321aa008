#pragma once

#include <QString>

class QMimeData;

namespace harunami {

// Plain text as it leaves the program by the clipboard or a drag: text/plain, and the same
// UTF-8 bytes as text/plain;charset=utf-8, the one form that X11 hands to a reader undecoded.
QMimeData* plainTextMimeData(const QString& text);

// Whether `data` holds plain text in either form.
bool hasPlainText(const QMimeData& data);

// The plain text of `data`, whole; empty when it holds none. QMimeData::text() decodes with
// QString::fromUtf8, which drops a leading U+FEFF as a byte order mark: a pasted text keeps it.
QString plainTextOf(const QMimeData& data);

} // namespace harunami
