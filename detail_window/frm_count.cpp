#include "detail_window/frm_count.h"

#include "detail_window/frm_count_design.h"
#include "platform/design/designed_controls.h"
#include "platform/geometry/twips.h"
#include "platform/services/beeper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace harunami {
namespace {

const QString kCaption = QStringLiteral("詳細カウンター");

} // namespace

FrmCount::FrmCount(Beeper& beeper, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      beeper_(beeper) {
    setObjectName(QStringLiteral("frmCount"));
    setWindowTitle(kCaption);
    setWindowIcon(QApplication::windowIcon());
    createControls();
    // The client area goes to its design place; a window placed by hand is never centred.
    setGeometry(twipsRect(kFrmCountLeftTwips, kFrmCountTopTwips, kFrmCountWidthTwips,
                          kFrmCountHeightTwips));
    setFixedSize(size());
}

void FrmCount::createControls() {
    const DesignedControls built(frmCountControls(), *this);
    controls_.Command1 = built.take<QPushButton>("Command1");
    controls_.Label1_0 = built.take<QLabel>("Label1(0)");
    controls_.Label1_1 = built.take<QLabel>("Label1(1)");
    controls_.Label1_2 = built.take<QLabel>("Label1(2)");
    controls_.Label1_8 = built.take<QLabel>("Label1(8)");
    controls_.Command1->installEventFilter(this);
    connect(controls_.Command1, &QPushButton::clicked, this, &FrmCount::hide);
}

void FrmCount::setFigures(const QString& count, const QString& sheets, const QString& remainder,
                          const QString& bytes) {
    controls_.Label1_0->setText(count);
    controls_.Label1_1->setText(sheets);
    controls_.Label1_2->setText(remainder);
    controls_.Label1_8->setText(bytes);
}

bool FrmCount::showModal() {
    closed_ = false;
    controls_.Command1->setFocus();
    exec(); // a hidden dialog ends its modal loop
    return closed_;
}

void FrmCount::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QDialog::closeEvent(event);
}

void FrmCount::keyPressEvent(QKeyEvent* event) {
    // Esc must not close the window, as a dialog's would by default.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FrmCount::eventFilter(QObject* watched, QEvent* event) {
    // Key-down on "ＯＫ": the beep for every key, which then goes on as usual.
    if (watched == controls_.Command1 && event->type() == QEvent::KeyPress) {
        beeper_.beep();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace harunami
