#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace harunami {

// The keys of `section` in the INI text `data` with their texts, as QSettings(IniFormat)
// gives them as strings: the last of a repeated key wins, a list reads as an empty text and
// "@@" stands for "@". A value that QSettings would turn into an object of another type
// ("@Variant(...)", "@ByteArray(...)", "@Rect(...)" and the like) is its text as written, so
// that no file makes the program decode Qt's binary values.
QHash<QString, QString> readIniSection(QByteArrayView data, const QString& section);

// The values of an INI text that QSettings would decode from Qt's binary form ("@Variant(...)",
// "@DateTime(...)", also inside a list), set aside while QSettings writes the file: each is
// replaced by a placeholder that QSettings reads and writes as a plain word.
struct SetAsideValues {
    QByteArray data; // the INI text with placeholders
    // Each placeholder with the value's text exactly as the file had it.
    QList<std::pair<QByteArray, QByteArray>> values;
};
// `tag` makes the placeholders differ from anything the file holds: a random number.
SetAsideValues setBinaryValuesAside(QByteArrayView data, quint64 tag);
// `written` with every placeholder still in it turned back into the value it stands for.
QByteArray putBinaryValuesBack(QByteArray written, const SetAsideValues& aside);

} // namespace harunami
