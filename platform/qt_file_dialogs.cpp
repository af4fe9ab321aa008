/*
 * Runs a modal Qt file dialog and gives back the one path chosen; opening and saving share a
 * helper and differ only in the accept mode they pass to it.
 */
#include "platform/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace harunami {
namespace {

std::optional<QString> runDialog(QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving also takes a name that is not on disk yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QStringLiteral("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)"), QStringLiteral("すべてのﾌｧｲﾙ (*)")});
    // A name typed without a suffix gets this one: "notes" becomes "notes.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogs::openPath() {
    return runDialog(QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::savePath() {
    return runDialog(QFileDialog::AcceptSave);
}

} // namespace harunami
