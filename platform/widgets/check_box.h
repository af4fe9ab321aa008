#pragma once

#include <QCheckBox>

namespace harunami {

// A check box whose value is 0 (unchecked), 1 (checked) or 2 (grayed). Code may set any of
// the three; a click by the user moves only between 0 and 1, and a grayed box clicked
// becomes checked.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

protected:
    void nextCheckState() override;
};

} // namespace harunami
