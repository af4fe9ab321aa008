/*
 * Asks before closing the main window and leaves everything that closing involves to the window's
 * own close handling.
 */
#include "main_window/settings/quit_command.h"

#include "main_window/form1.h"
#include "platform/services/message_boxes.h"

namespace harunami {
namespace {

const QString kQuitPrompt =
    QStringLiteral("終了します。\r\n保存されていないデータはすべて失われます。");
const QString kQuitTitle = QStringLiteral("注意！");

} // namespace

QuitCommand::QuitCommand(Form1& form) : QObject(&form), form_(form) {}

void QuitCommand::quit() {
    // Only kAnswerCancel stops here; any other answer goes on to close().
    if (form_.services().messages.show(kQuitPrompt, MessageButtons::OkCancel, kQuitTitle) ==
        kAnswerCancel) {
        return;
    }
    form_.close();
}

} // namespace harunami
