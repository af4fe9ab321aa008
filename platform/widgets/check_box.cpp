/*
 * Keeps a three-state box and its signal in step. A click and a call from code both go through
 * setValue, which sets Qt's state and then calls publish; published_ holds the state last
 * signalled, so setting the same state again emits nothing.
 */
#include "platform/widgets/check_box.h"

namespace harunami {

int checkValueNumber(CheckValue value) {
    switch (value) {
    case CheckValue::Unchecked:
        return 0;
    case CheckValue::Checked:
        return 1;
    case CheckValue::Grayed:
        break;
    }
    return 2;
}

CheckValue checkValueOfNumber(int number) {
    return number == 0   ? CheckValue::Unchecked
           : number == 1 ? CheckValue::Checked
                         : CheckValue::Grayed;
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    setTristate(true);
}

CheckValue CheckBox::value() const {
    switch (checkState()) {
    case Qt::Unchecked:
        return CheckValue::Unchecked;
    case Qt::Checked:
        return CheckValue::Checked;
    case Qt::PartiallyChecked:
        break;
    }
    return CheckValue::Grayed;
}

void CheckBox::setValue(CheckValue value) {
    setCheckState(value == CheckValue::Unchecked ? Qt::Unchecked
                  : value == CheckValue::Checked ? Qt::Checked
                                                 : Qt::PartiallyChecked);
    publish();
}

void CheckBox::nextCheckState() {
    // Qt calls this on a click. The two-way choice replaces Qt's own cycle, which would also stop
    // at the partial state.
    setValue(value() == CheckValue::Checked ? CheckValue::Unchecked : CheckValue::Checked);
}

void CheckBox::publish() {
    if (value() != published_) {
        // Stored before the signal, so a slot that calls setValue is compared with the new state.
        published_ = value();
        emit valueChanged(published_);
    }
}

} // namespace harunami
