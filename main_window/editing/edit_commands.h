#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

namespace harunami {

class Form1;

// The Edit menu and its context-menu form over the text area, the clipboard and clear-all
// buttons.
class EditCommands : public QObject {
    Q_OBJECT
public:
    explicit EditCommands(Form1& form);

    // The Edit menu's preparation, on every opening and before its shortcut acts: cut, copy
    // and delete need a selection, paste needs text on the clipboard.
    void prepareMenu();
    // The right button opens the Edit menu where it was released; other buttons do nothing.
    void mouseReleased(Qt::MouseButton button, QPoint globalPosition);

    void countSelection();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    // Empties the text (asking first when there is one) and resets the title; the file path
    // stays, so an overwrite still goes to the file last opened.
    void clearAll();
    // Replaces the text with the clipboard's, asking first when that loses a different text.
    void takeClipboard();

private:
    Form1& form_;
};

} // namespace harunami
