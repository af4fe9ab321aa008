/*
 * Builds one Qt widget from one design record. createControl has createWidget choose the class by
 * kind, with labels passed on to createLabel, and then applies what all kinds share: object name,
 * place and optional font. The client is the parent from construction, so it owns the widget and
 * deletes it.
 */
#include "main_window/control_factory.h"

#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/frame_style.h"
#include "platform/widgets/text_area.h"
#include "platform/widgets/value_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace harunami {
namespace {

QWidget* createLabel(const ControlDesign& design, QWidget& client) {
    auto* label = new QLabel(QString::fromUtf8(design.caption), &client);
    label->setFocusPolicy(Qt::NoFocus);
    if (design.look == LabelLook::CountDisplay) {
        styleValueLabel(*label);
    } else {
        // Any look other than CountDisplay ends up here, centred across and set against the top
        // edge.
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    return label;
}

QWidget* createWidget(const ControlDesign& design, QWidget& client) {
    const QString caption = QString::fromUtf8(design.caption);
    switch (design.kind) {
    case ControlKind::Button:
        return new QPushButton(caption, &client);
    case ControlKind::CheckBox: {
        auto* box = new CheckBox(&client);
        box->setText(caption);
        // Set before a caller can connect to valueChanged, so this first value does not run the
        // handlers added later.
        box->setValue(1);
        // Opaque, so that a box on a frame's edge hides the frame's line behind it.
        box->setAutoFillBackground(true);
        return box;
    }
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(caption, &client);
        frame->setFocusPolicy(Qt::NoFocus);
        styleFrame(*frame);
        return frame;
    }
    case ControlKind::Label:
        return createLabel(design, client);
    case ControlKind::TextArea: {
        auto* area = new TextArea(&client);
        // Nothing on screen names the text area; a screen reader announces it by this name.
        area->setAccessibleName(QStringLiteral("テキストエリア"));
        return area;
    }
    }
    // Each ControlKind needs its own case above, because createControl uses the result without a
    // null test.
    return nullptr;
}

} // namespace

QWidget* createControl(const ControlDesign& design, QWidget& client) {
    QWidget* widget = createWidget(design, client);
    widget->setObjectName(QString::fromUtf8(design.name));
    widget->setGeometry(twipsRect(design.left, design.top, design.width, design.height));
    // Zero or less keeps the font the widget already has, and then the bold flag has no effect
    // either.
    if (design.fontPoints > 0) {
        widget->setFont(msPGothic(design.fontPoints, design.bold));
    }
    return widget;
}

} // namespace harunami
