#pragma once

#include <QObject>

namespace harunami {

class Form1;

// The count buttons, the rule check box and automatic counting after every change.
class CountCommands : public QObject {
    Q_OBJECT
public:
    explicit CountCommands(Form1& form);

    // "すべて": count the whole text, then the detail step for it.
    void countAll();
    // "選択部分".
    void countSelection();
    // Change of the text: with auto-count on, count the whole text again.
    void textChanged();
    // Click of chkKai: count the whole text again, whatever auto-count says.
    void ruleChanged();

private:
    void countWholeTextBusy();

    Form1& form_;
};

} // namespace harunami
