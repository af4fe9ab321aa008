/*
 * Owns one object of each service and gives access to them through services(). The constructor
 * fills every pointer, so services() can dereference them without a check.
 */
#pragma once

#include "platform/services/beeper.h"
#include "platform/services/busy_cursor.h"
#include "platform/services/clipboard.h"
#include "platform/services/file_dialogs.h"
#include "platform/services/font_dialog.h"
#include "platform/services/message_boxes.h"
#include "platform/services/services.h"
#include "platform/services/settings_store.h"
#include "platform/services/text_files.h"

#include <memory>

namespace harunami {

// The real services of the running program, over Qt and the desktop.
class QtServices {
public:
    QtServices();
    ~QtServices();
    Services services();

private:
    QtMessageBoxes messages_;
    QtBeeper beeper_;
    QtPointerControl pointer_;
    // Held and deleted through the interfaces, which therefore need virtual destructors. The
    // unique_ptr members also keep a QtServices from being copied.
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<FileDialogs> fileDialogs_;
    std::unique_ptr<FontDialog> fontDialog_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<TextFiles> textFiles_;
};

} // namespace harunami
