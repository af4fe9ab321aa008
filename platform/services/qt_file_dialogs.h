#pragma once

#include "platform/services/file_dialogs.h"

#include <QFileDialog>

namespace harunami {

// CDLog1 over Qt's own file dialog (not the desktop's, which would cut the names of the
// filter at their first parenthesis).
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openPath() override;
    std::optional<QString> savePath() override;

private:
    std::optional<QString> run(QFileDialog::AcceptMode mode);

    QString lastPath_; // like the common dialog's file name, offered again next time
};

// Sets `dialog` up as CDLog1: its filter with the first entry selected, the default suffix
// "txt", and `offeredPath` (when not empty) as the file it offers.
void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode,
                       const QString& offeredPath);

} // namespace harunami
