#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace harunami {

// The INI text of a settings file read the way QSettings(IniFormat) reads it, so that a
// reader of its own sees the same keys and texts.

// One logical line: a key line or a section header, with the place of its key's "=" (-1
// when it has none). A line runs on past a line break inside quotes or after a backslash,
// and ends at an unquoted ";", where a comment starts.
struct IniLine {
    qsizetype start; // in the file's bytes
    qsizetype length;
    qsizetype equals; // in the line
};

// The next logical line of `data` from `at` on, past a UTF-8 byte order mark at the start of
// the file, with `at` moved past it; none when only blanks and comments are left. One line at
// a time, so that a file of many short lines takes no memory beyond its own.
std::optional<IniLine> nextIniLine(QByteArrayView data, qsizetype& at);

// A key with its escapes undone: "\" stands for "/", "%XX" and "%UXXXX" for a character.
QString iniKey(QByteArrayView text);

// The group a section header `line` ("[name]") opens, as the start of its keys: empty for
// [General], otherwise the name and a "/".
QString iniGroupPrefix(QByteArrayView line);

// A value with its quotes and escapes undone; an unquoted "," makes it a list.
struct IniValue {
    QString text;      // when not a list
    QStringList items; // when a list
    bool isList = false;
};
IniValue iniValue(QByteArrayView text);

} // namespace harunami
