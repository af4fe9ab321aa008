#pragma once

#include <QCheckBox>

namespace harunami {

// The three states of the program's check boxes. Grayed is set only by code (from a
// hand-edited settings file).
enum class CheckValue { Unchecked, Checked, Grayed };

// The number of a state in the settings file: 0, 1 or 2.
int checkValueNumber(CheckValue value);
// The state of a stored number: 0 unchecked, 1 checked, anything else grayed.
CheckValue checkValueOfNumber(int number);

// A check box of three states. Code may set any of the three; a click by the user moves only
// between unchecked and checked, and a grayed box clicked becomes checked.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    CheckValue value() const;
    void setValue(CheckValue value);

signals:
    // The state has changed, by code or by the user.
    void valueChanged(CheckValue value);

protected:
    void nextCheckState() override;

private:
    void publish();

    CheckValue published_ = CheckValue::Unchecked;
};

} // namespace harunami
