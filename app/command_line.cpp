/*
 * Reads the arguments in one pass that only notes what it meets, and settles the action after the
 * loop, so the order of the options cannot change which action wins. The usage and version texts
 * are returned as strings; printing them and choosing the exit code is left to the caller.
 */
#include "command_line.h"

namespace harunami {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options &&
                   (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
            help = true;
        } else if (options &&
                   (argument == QLatin1String("-v") || argument == QLatin1String("--version"))) {
            // A lone "-" has size 1, fails this test and is taken as a file name.
            version = true;
        } else if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            // Only the first unknown option is reported; later ones leave the message as it is.
            if (line.error.isEmpty()) {
                line.error = QStringLiteral("unknown option: ") + argument;
            }
        } else if (line.file.isEmpty()) {
            // Further names are dropped without an error.
            line.file = argument;
        }
    }
    // Help beats version, and both beat an error: "-x -h" gives Help, though error is still filled
    // in.
    if (help) {
        line.action = CommandLine::Action::Help;
    } else if (version) {
        line.action = CommandLine::Action::Version;
    } else if (!line.error.isEmpty()) {
        line.action = CommandLine::Action::Error;
    }
    return line;
}

QString usageText() {
    return QStringLiteral("Usage: harunami [FILE]\n"
                          "文字数カウンターはるなみ: counts the characters of a Japanese text.\n"
                          "Opens FILE (Shift_JIS, UTF-8 or UTF-16) as the File menu's Open does.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the version and exit\n");
}

QString versionText() {
    return QStringLiteral("harunami " HARUNAMI_VERSION "\n");
}

} // namespace harunami
