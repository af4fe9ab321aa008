/*
 * Asks for a path with a modal Qt dialog, for opening or for saving. Both calls go through run(),
 * so they share lastPath_: a path chosen for opening is also offered at the next save.
 */
#include "platform/services/qt_file_dialogs.h"

#include "platform/services/name_filters.h"

#include <QApplication>

namespace harunami {

void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode,
                       const QString& offeredPath) {
    // Options go first, since Qt wants DontUseNativeDialog set before other properties.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    // AnyFile lets a save name a file that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(u"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*");
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.constFirst());
    // A name typed without a suffix gets this one: "memo" becomes "memo.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (!offeredPath.isEmpty()) {
        dialog.selectFile(offeredPath);
    }
}

std::optional<QString> QtFileDialogs::run(QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow());
    prepareFileDialog(dialog, mode, lastPath_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt; // cancelled, or closed without a file
    }
    lastPath_ = dialog.selectedFiles().constFirst();
    return lastPath_;
}

std::optional<QString> QtFileDialogs::openPath() {
    return run(QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::savePath() {
    return run(QFileDialog::AcceptSave);
}

} // namespace harunami
