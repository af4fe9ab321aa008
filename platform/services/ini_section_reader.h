#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace harunami {

// The keys of `section` in the INI text `data` with their texts, as QSettings(IniFormat)
// gives them as strings: the last of a repeated key wins, a list reads as an empty text and
// "@@" stands for "@". A value that QSettings would turn into an object of another type
// ("@Variant(...)", "@ByteArray(...)", "@Rect(...)" and the like) is its text as written, so
// that no file makes the program decode Qt's binary values.
QHash<QString, QString> readIniSection(QByteArrayView data, const QString& section);

// `data` without the key lines whose values QSettings would decode from Qt's binary form
// ("@Variant(...)", "@DateTime(...)"), each left as an empty line; every other byte stays.
QByteArray withoutBinaryValues(QByteArrayView data);

} // namespace harunami
