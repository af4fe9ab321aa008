#include "main_window/command_wiring.h"

#include "main_window/count_commands.h"
#include "main_window/form1.h"
#include "platform/check_box.h"
#include "platform/text_area.h"

#include <QPushButton>

namespace harunami {
namespace {

void connectCountCommands(Form1& form) {
    auto* counting = new CountCommands(form);
    QObject::connect(&form.button(QStringLiteral("Command2")), &QPushButton::clicked, counting,
                     &CountCommands::countAll);
    QObject::connect(&form.button(QStringLiteral("Command1")), &QPushButton::clicked, counting,
                     &CountCommands::countSelection);
    QObject::connect(&form.RichTextBox1(), &TextArea::changed, counting,
                     &CountCommands::textChanged);
    // A value set by code runs the rule's Click handling too, as a click does.
    QObject::connect(&form.chkKai(), &QCheckBox::stateChanged, counting,
                     &CountCommands::ruleChanged);
}

} // namespace

void connectCommands(Form1& form) {
    connectCountCommands(form);
}

} // namespace harunami
