#pragma once

#include <QString>
#include <QStringList>

namespace harunami {

// What the command line asks for: a file to open (the first one named, as a file manager's
// "Open with" passes it), or the usage or the version. No other option exists.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file;  // empty when none is named
    QString error; // for Error: what was wrong
};

// `arguments` without the program's name. "--" ends the options, so that "-- -draft.txt"
// names a file; --help and --version win over anything else.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText();
QString versionText();

} // namespace harunami
