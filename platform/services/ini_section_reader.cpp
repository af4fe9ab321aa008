/*
 * Reads one section of an INI file's bytes as QSettings would, and protects values in QSettings'
 * binary forms while the file is rewritten. For the latter, setBinaryValuesAside swaps each such
 * value for a plain placeholder and remembers its bytes; once the changed data has been written,
 * putBinaryValuesBack swaps them in again. Both scans walk the data line by line with nextIniLine,
 * which shares the position `at` with its caller.
 */
#include "platform/services/ini_section_reader.h"

#include "platform/services/ini_syntax.h"

#include <algorithm>

namespace harunami {

namespace {

// What QSettings gives for one value read as a string.
QString plainText(const IniValue& value) {
    // A list has no single string form, so it reads as an empty string.
    if (value.isList) {
        return {};
    }
    const QString& text = value.text;
    // A doubled @ escapes a text that itself starts with one: "@@home" gives "@home".
    if (text.startsWith(QLatin1String("@@"))) {
        return text.sliced(1);
    }
    // The opening "@String(" is 8 characters long, so "@String(abc)" gives "abc".
    if (text.startsWith(QLatin1String("@String(")) && text.endsWith(u')')) {
        return text.sliced(8).chopped(1);
    }
    return text;
}

bool isBinaryForm(const QString& text) {
    return (text.startsWith(QLatin1String("@Variant(")) ||
            text.startsWith(QLatin1String("@DateTime("))) &&
           text.endsWith(u')');
}

} // namespace

QHash<QString, QString> readIniSection(QByteArrayView data, const QString& section) {
    const QString prefix = section + u'/';
    QHash<QString, QString> values;
    bool inSection = false;
    qsizetype at = 0;
    while (const std::optional<IniLine> line = nextIniLine(data, at)) {
        const QByteArrayView text = data.sliced(line->start, line->length);
        if (text.startsWith('[')) {
            // Set anew at each header, so a section that appears in several places is read from
            // all of them.
            inSection = iniGroupPrefix(text) == prefix;
        } else if (inSection && line->equals >= 0) {
            // Inserting replaces an earlier value, so the last of several lines with the same key
            // wins.
            const QString key = iniKey(text.first(line->equals).trimmed());
            // A key with a "/" belongs to a group below the section, not to it.
            if (!key.contains(u'/')) {
                // QSettings takes no value for an empty key.
                values.insert(key, key.isEmpty()
                                       ? QString()
                                       : plainText(iniValue(text.sliced(line->equals + 1))));
            }
        }
    }
    return values;
}

// `tag` must give a prefix that occurs nowhere in the data, because putting the values back
// replaces every match of a placeholder.
SetAsideValues setBinaryValuesAside(QByteArrayView data, quint64 tag) {
    SetAsideValues aside;
    const QByteArray prefix = "harunami_set_aside_" + QByteArray::number(tag, 16) + '_';
    // End of the input already dealt with; what lies between it and the next binary value is
    // copied unchanged.
    qsizetype copied = 0;
    qsizetype at = 0;
    while (const std::optional<IniLine> line = nextIniLine(data, at)) {
        const QByteArrayView text = data.sliced(line->start, line->length);
        if (text.startsWith('[') || line->equals < 0) {
            continue;
        }
        const IniValue value = iniValue(text.sliced(line->equals + 1));
        // One binary item is enough to set the whole list aside, as a value is replaced only as a
        // whole.
        const bool binary =
            value.isList ? std::any_of(value.items.cbegin(), value.items.cend(), isBinaryForm)
                         : isBinaryForm(value.text);
        if (binary) {
            const qsizetype valueStart = line->start + line->equals + 1;
            const qsizetype lineEnd = line->start + line->length;
            QByteArray placeholder = prefix + QByteArray::number(aside.values.size());
            aside.data += data.sliced(copied, valueStart - copied);
            aside.data += placeholder;
            // The raw bytes are kept, not the decoded text, so that escapes and quotes return
            // exactly as they were.
            aside.values.emplace_back(std::move(placeholder),
                                      data.sliced(valueStart, lineEnd - valueStart).toByteArray());
            copied = lineEnd;
        }
    }
    // The rest after the last replaced value, or the whole input when nothing was replaced.
    aside.data += data.sliced(copied);
    return aside;
}

QByteArray putBinaryValuesBack(QByteArray written, const SetAsideValues& aside) {
    // Later placeholders first, so that "..._1" is never taken for the start of "..._10".
    for (auto value = aside.values.crbegin(); value != aside.values.crend(); ++value) {
        written.replace(value->first, value->second);
    }
    return written;
}

} // namespace harunami
