#include "platform/services/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace harunami {

int QtMessageBoxes::show(const QString& prompt, MessageButtons buttons, const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? kApplicationTitle : title);
    box.setText(prompt);
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (buttons == MessageButtons::OkCancel) {
        // Escape and the title-bar close both land on Cancel.
        box.setEscapeButton(box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole));
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    box.exec();
    return box.clickedButton() == ok ? kAnswerOk : kAnswerCancel;
}

} // namespace harunami
