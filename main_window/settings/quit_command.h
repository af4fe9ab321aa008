#pragma once

#include <QObject>

namespace harunami {

class Form1;

// "終了(&X)": asks first, then unloads the main window, which stores the settings and ends
// the program.
class QuitCommand : public QObject {
    Q_OBJECT
public:
    explicit QuitCommand(Form1& form);

    void quit();

private:
    Form1& form_;
};

} // namespace harunami
