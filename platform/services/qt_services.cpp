/*
 * Creates the concrete services and hands them out together as one Services value.
 */
#include "platform/services/qt_services.h"

#include "platform/services/ini_settings_store.h"
#include "platform/services/qt_clipboard.h"
#include "platform/services/qt_file_dialogs.h"
#include "platform/services/qt_font_dialog.h"
#include "platform/services/qt_text_files.h"

namespace harunami {

// The concrete classes are included here, so the header needs just the interfaces of those held by
// pointer.
QtServices::QtServices()
    : clipboard_(std::make_unique<QtClipboard>()), fileDialogs_(std::make_unique<QtFileDialogs>()),
      fontDialog_(std::make_unique<QtFontDialog>()),
      settings_(std::make_unique<IniSettingsStore>(IniSettingsStore::defaultFolder())),
      textFiles_(std::make_unique<QtTextFiles>()) {}

QtServices::~QtServices() = default;

Services QtServices::services() {
    // Filled by position, so the order must match what Services expects.
    return {messages_,     beeper_,      pointer_,   *clipboard_,
            *fileDialogs_, *fontDialog_, *settings_, *textFiles_};
}

} // namespace harunami
