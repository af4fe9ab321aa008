/*
 * Implements the file dialog interface with Qt's dialog, keeping nothing between calls.
 */
#pragma once

#include "platform/file_dialogs.h"

namespace harunami {

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openPath() override;
    std::optional<QString> savePath() override;
};

} // namespace harunami
