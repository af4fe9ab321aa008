#pragma once

#include <QObject>
#include <QString>

namespace harunami {

class Form1;

// The File menu: opening a text file into the text area, saving the text under a chosen name
// and overwriting the file last opened. Text files are code page 932 with no byte-order mark,
// written as the text followed by one CR LF.
class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(Form1& form);

    // The File menu's preparation: overwriting needs a file path.
    void prepareMenu();
    // The only command that sets the file path, as soon as a file has been chosen.
    void open();
    // Writes under a chosen name; the file path and title stay as they were.
    void save();
    // Writes to the file path, without asking.
    void overwrite();

private:
    // Asks before a text loses characters that code page 932 cannot hold; true to go on.
    bool acceptUnmappable(const QString& text);
    void write(const QString& path, const QString& text, const QString& refusedMessage);

    Form1& form_;
};

} // namespace harunami
