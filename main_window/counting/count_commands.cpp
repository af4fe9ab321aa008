/*
 * Passes count requests on to Form1, which does the counting and keeps the result.
 */
#include "main_window/counting/count_commands.h"

#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/services/busy_cursor.h"
#include "platform/widgets/check_box.h"

namespace harunami {

CountCommands::CountCommands(Form1& form) : QObject(&form), form_(form) {}

void CountCommands::countWholeTextBusy() {
    // Declared before the count so that it lives until mozi() has returned.
    BusyCursor busy(form_.services().pointer);
    form_.mozi();
}

void CountCommands::countAll() {
    countWholeTextBusy();
    // The text is read for the detail step only when there is one.
    if (form_.detailStepWanted()) {
        // Has to follow the count: the detail step shows the count text that mozi() left in the
        // form.
        form_.runDetailStep(form_.RichTextBox1().text());
    }
}

void CountCommands::countSelection() {
    form_.sentaku();
}

void CountCommands::textChanged() {
    if (form_.chkAuto().value() == CheckValue::Checked) {
        countWholeTextBusy();
    }
}

void CountCommands::ruleChanged() {
    countWholeTextBusy();
}

} // namespace harunami
