/*
 * Moves text between files and the text area, keeping the file path and encoding in Form1. The
 * dialog and dropped files both lead to openPath(), which reads, decodes and shows the file.
 * save() and overwrite() differ in where the path comes from, but both pass the text through
 * acceptUnmappable() and then write(). Outcomes are told to the user through the message and
 * beeper services, and a successful read or write is announced by the form's textMatchesFile
 * signal.
 */
#include "main_window/files/file_commands.h"

#include "main_window/form1.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/text_encoding.h"
#include "platform/services/beeper.h"
#include "platform/services/file_dialogs.h"
#include "platform/services/message_boxes.h"
#include "platform/services/text_files.h"

#include <QAction>

#include <utility>

namespace harunami {
namespace {

const QString kCautionTitle = QStringLiteral("注意！");
const QString kCrLf = QStringLiteral("\r\n");

// Writes a character as "U+" and at least four upper-case hex digits: "é" gives U+00E9, and the
// surrogate pair D83D DE00 is joined into U+1F600. The string must not be empty, since its first
// unit is read in either case.
QString codePoint(const QString& character) {
    const char32_t value = character.size() == 2 && character[0].isHighSurrogate()
                               ? QChar::surrogateToUcs4(character[0], character[1])
                               : character[0].unicode();
    return QStringLiteral("U+") +
           QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

FileCommands::FileCommands(Form1& form) : QObject(&form), form_(form) {}

void FileCommands::prepareMenu() {
    form_.menus().mn_file_uwagaki->setEnabled(!form_.filePath().isEmpty());
}

void FileCommands::open() {
    const std::optional<QString> chosen = form_.services().fileDialogs.openPath();
    if (chosen) {
        openPath(*chosen);
    }
}

void FileCommands::openDropped(const QStringList& paths) {
    if (!paths.isEmpty()) {
        openPath(paths.first());
    }
}

void FileCommands::openPath(const QString& path) {
    Services& services = form_.services();
    form_.setFilePath(path);
    ReadOutcome read = services.textFiles.readAll(path);
    if (read.status == ReadOutcome::Status::CannotOpen) {
        return;
    }
    form_.setWindowTitle(path + QStringLiteral(" - ") + kMainWindowTitle);
    if (read.status == ReadOutcome::Status::CannotRead) {
        return;
    }
    // Taken over: a whole novel's bytes go as it is decoded, before the text area takes it in.
    DecodedText decoded = decodeText(std::move(read.bytes));
    // Kept so that save() and overwrite() write the text back in the encoding it was read in.
    form_.setFileEncoding(decoded.encoding);
    form_.RichTextBox1().setText(std::move(decoded.text));
    // Emitted only once the new text is in place, so receivers find the area already holding the
    // file's text.
    emit form_.textMatchesFile();
    // This is a notice only: the text has been opened and stays in the area.
    if (services.textFiles.isReadOnly(path)) {
        services.beeper.beep();
        services.messages.show(QStringLiteral("このファイルは読取専用です"), MessageButtons::Ok);
    }
}

void FileCommands::save() {
    Services& services = form_.services();
    // Only Cancel stops here. After OK an empty text goes on to be saved, and write() gives it its
    // one line break.
    if (form_.RichTextBox1().isTextEmpty() &&
        services.messages.show(QStringLiteral("保存できるデータがありません"),
                               MessageButtons::OkCancel, kCautionTitle) == kAnswerCancel) {
        return;
    }
    // Read once, so that the text checked for unmappable characters is the very text written after
    // the dialog.
    const QString text = form_.RichTextBox1().text();
    if (!acceptUnmappable(text)) {
        return;
    }
    const std::optional<QString> chosen = services.fileDialogs.savePath();
    if (chosen) {
        write(*chosen, text, QStringLiteral("読み取り専用ファイルです。保存できません。"));
    }
}

void FileCommands::overwrite() {
    Services& services = form_.services();
    if (form_.RichTextBox1().isTextEmpty()) {
        services.messages.show(QStringLiteral("データがありません"), MessageButtons::Ok);
        return;
    }
    if (form_.filePath().isEmpty()) {
        return;
    }
    const QString text = form_.RichTextBox1().text();
    if (acceptUnmappable(text)) {
        write(form_.filePath(), text,
              QStringLiteral("読み取り専用ファイルです。上書きできません。"));
    }
}

bool FileCommands::acceptUnmappable(const QString& text) {
    const UnmappableCharacters unmappable = findUnencodable(text, form_.fileEncoding().encoding);
    if (unmappable.count == 0) {
        return true;
    }
    // The first arg() fills %1 with the count. The two-string arg() then fills the lowest places
    // left, %2 with the character and %3 with its code point.
    const QString prompt =
        QStringLiteral("保存できない文字が%1文字あります。最初の文字は「%2」(%3)です。\r\n"
                       "「?」に置き換えて保存しますか？")
            .arg(unmappable.count)
            .arg(unmappable.first, codePoint(unmappable.first));
    return form_.services().messages.show(prompt, MessageButtons::OkCancel, kCautionTitle) ==
           kAnswerOk;
}

void FileCommands::write(const QString& path, const QString& text, const QString& refusedMessage) {
    Services& services = form_.services();
    // A text that ends in a line break gets no second one, so that saving and opening again
    // gives back the same text.
    const FileEncoding encoding = form_.fileEncoding();
    QByteArray bytes = encodeText(text, encoding);
    if (!text.endsWith(kCrLf)) {
        // The break goes through encodeText() as well, because its bytes depend on the encoding.
        // In code page 932 the text "a" becomes 61 0D 0A, while a text already ending in CR LF is
        // written as it is.
        bytes += encodeText(kCrLf, {encoding.encoding, false});
    }
    const WriteOutcome outcome = services.textFiles.writeAll(path, bytes);
    switch (outcome.status) {
    case WriteOutcome::Status::Written:
        emit form_.textMatchesFile();
        return;
    // The caller supplies this message, since save() and overwrite() word the refusal differently.
    case WriteOutcome::Status::AccessRefused:
        services.beeper.beep();
        services.messages.show(refusedMessage, MessageButtons::Ok);
        return;
    case WriteOutcome::Status::Failed:
        services.beeper.beep();
        services.messages.show(QStringLiteral("保存できませんでした。\r\n") + outcome.reason,
                               MessageButtons::Ok);
        return;
    }
}

} // namespace harunami
