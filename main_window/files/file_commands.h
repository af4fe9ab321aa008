#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace harunami {

class Form1;

// The File menu: opening a text file into the text area, saving the text under a chosen name
// and overwriting the file last opened. A text file is written as the text and one CR LF (none
// when the text already ends in one), in the encoding of the file the text came from: code
// page 932 for a new text.
class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(Form1& form);

    // The File menu's preparation: overwriting needs a file path.
    void prepareMenu();
    // The only command that sets the file path, as soon as a file has been chosen.
    void open();
    // Open's steps after its dialog, for a file named on the command line or dropped.
    void openPath(const QString& path);
    // The first of files dropped onto the window.
    void openDropped(const QStringList& paths);
    // Writes under a chosen name; the file path and title stay as they were.
    void save();
    // Writes to the file path, without asking.
    void overwrite();

private:
    // Asks before a text loses characters that its encoding cannot hold; true to go on.
    bool acceptUnmappable(const QString& text);
    void write(const QString& path, const QString& text, const QString& refusedMessage);

    Form1& form_;
};

} // namespace harunami
