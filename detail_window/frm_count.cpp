#include "detail_window/frm_count.h"

#include "detail_window/frm_count_design.h"
#include "platform/geometry/twips.h"
#include "platform/services/beeper.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/value_label.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace harunami {
namespace {

const QString kCaption = QStringLiteral("詳細カウンター");

QLabel* createLabel(const DetailControlDesign& design, QWidget& window) {
    auto* label = new QLabel(QString::fromUtf8(design.caption), &window);
    label->setFocusPolicy(Qt::NoFocus);
    if (design.look == DetailLook::Value) {
        styleValueLabel(*label);
    } else {
        const Qt::Alignment across =
            design.look == DetailLook::LeftCaption ? Qt::AlignLeft : Qt::AlignHCenter;
        label->setAlignment(across | Qt::AlignTop);
    }
    return label;
}

QWidget* createControl(const DetailControlDesign& design, QWidget& window) {
    QWidget* widget = nullptr;
    if (design.look == DetailLook::Button) {
        auto* button = new QPushButton(QString::fromUtf8(design.caption), &window);
        // No default button: Enter presses the button only while it has the focus.
        button->setAutoDefault(false);
        widget = button;
    } else {
        widget = createLabel(design, window);
    }
    widget->setObjectName(QString::fromUtf8(design.name));
    widget->setGeometry(twipsRect(design.left, design.top, design.width, design.height));
    if (design.fontPoints > 0) {
        widget->setFont(msPGothic(design.fontPoints, design.bold));
    }
    return widget;
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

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
    // Built from back to front: a later sibling lies above an earlier one.
    const auto designs = frmCountControls();
    for (auto design = designs.rbegin(); design != designs.rend(); ++design) {
        createControl(*design, *this);
    }
    command1_ = findChild<QPushButton*>(QStringLiteral("Command1"));
    command1_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &FrmCount::hide);
    command1_->setFocus();
}

void FrmCount::setFigures(const QString& count, const QString& sheets, const QString& remainder,
                          const QString& bytes) {
    Label1(0).setText(count);
    Label1(1).setText(sheets);
    Label1(2).setText(remainder);
    Label1(8).setText(bytes);
}

bool FrmCount::showModal() {
    closed_ = false;
    command1_->setFocus();
    exec(); // a hidden dialog ends its modal loop
    return closed_;
}

QLabel& FrmCount::Label1(int index) const {
    return *findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(index));
}

QPushButton& FrmCount::Command1() const {
    return *command1_;
}

void FrmCount::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QDialog::closeEvent(event);
}

void FrmCount::keyPressEvent(QKeyEvent* event) {
    // The button leaves Enter to its window; Esc must not close the window, as a dialog's
    // would by default.
    if (isEnterKey(event->key()) && command1_->hasFocus()) {
        command1_->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FrmCount::eventFilter(QObject* watched, QEvent* event) {
    // Key-down on "ＯＫ": the beep for every key, which then goes on as usual.
    if (watched == command1_ && event->type() == QEvent::KeyPress) {
        beeper_.beep();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace harunami
