/*
 * Owns the desktop services for as long as the object lives and gives them out together as one
 * Services value.
 */
#pragma once

#include "platform/beeper.h"
#include "platform/busy_cursor.h"
#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/message_boxes.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/text_files.h"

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
    // From here on the services are held through their interfaces, so code that includes this
    // header does not depend on the concrete classes behind them.
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<FileDialogs> fileDialogs_;
    std::unique_ptr<FontDialog> fontDialog_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<TextFiles> textFiles_;
};

} // namespace harunami
