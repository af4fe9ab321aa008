#pragma once

#include <QString>

#include <optional>

namespace harunami {

// The open and save dialogs of CDLog1. std::nullopt is a dialog cancelled or closed without a
// file, never a path.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openPath() = 0;
    virtual std::optional<QString> savePath() = 0;
};

} // namespace harunami
