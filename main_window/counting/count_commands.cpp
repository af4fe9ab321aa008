#include "main_window/counting/count_commands.h"

#include "main_window/form1.h"
#include "platform/services/busy_cursor.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/text_area.h"

namespace harunami {

CountCommands::CountCommands(Form1& form) : QObject(&form), form_(form) {}

void CountCommands::countWholeTextBusy() {
    BusyCursor busy(form_.services().pointer);
    form_.mozi();
}

void CountCommands::countAll() {
    countWholeTextBusy();
    form_.requestDetailStep(form_.RichTextBox1().text());
}

void CountCommands::countSelection() {
    form_.sentaku();
}

void CountCommands::textChanged() {
    if (form_.chkAuto().value() == 1) {
        countWholeTextBusy();
    }
}

void CountCommands::ruleChanged() {
    countWholeTextBusy();
}

} // namespace harunami
