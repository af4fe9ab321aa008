#include "platform/services/message_boxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace harunami {
namespace {

// The width a window needs for the window manager to show `title` whole: the title in the
// title-bar font, bold as most window managers draw it, and room for the window icon and the
// minimize, maximize and close buttons (squares of about one and a half lines each) and the
// padding around the title (about two lines).
int titleBarWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// QMessageBox fixes its own size from its layout whenever it lays itself out, so the width
// goes in as the minimum of the button row, which spans the whole box.
void makeWideEnoughForTitle(QMessageBox& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (buttons == nullptr || box.layout() == nullptr) {
        return;
    }
    const QMargins margins = box.layout()->contentsMargins();
    const int screenWidth = box.screen()->availableGeometry().width();
    const int width = std::min(titleBarWidth(box.windowTitle()), screenWidth);
    buttons->setMinimumWidth(width - margins.left() - margins.right());
}

} // namespace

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
    makeWideEnoughForTitle(box);
    box.exec();
    return box.clickedButton() == ok ? kAnswerOk : kAnswerCancel;
}

} // namespace harunami
