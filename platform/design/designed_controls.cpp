/*
 * Builds a window's widgets from its design table and keeps them, with their names, in built_. The
 * constructor goes through the table in order: it finds the container among the widgets already
 * built, createWidget makes the right class, and createControl adds name, place, font and
 * background. Only when all exist are they stacked and chained for the Tab key. built_ has one
 * entry per design in the same order, which setTabOrder relies on to pair a widget with its tab
 * index. A container or factory that cannot be found ends the program through missing().
 */
#include "platform/design/designed_controls.h"

#include "platform/geometry/twips.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/frame_style.h"
#include "platform/widgets/program_icon.h"
#include "platform/widgets/push_button.h"
#include "platform/widgets/read_only_field.h"
#include "platform/widgets/value_label.h"

#include <QGroupBox>
#include <QLabel>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace harunami {
namespace {

QLabel* createLabel(const DesignedControl& design, QWidget& container) {
    auto* label = new QLabel(QString::fromUtf8(design.caption), &container);
    label->setFocusPolicy(Qt::NoFocus);
    switch (design.look) {
    case Look::Centred:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        break;
    case Look::LeftAligned:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    case Look::Value:
        styleValueLabel(*label);
        break;
    }
    return label;
}

// Inherited returns before touching anything, so the widget keeps its own palette and fill
// setting, such as the opaque fill of a check box. The other two set colours explicitly and switch
// the fill on.
void paintBackground(QWidget& widget, Background background) {
    QPalette colours = widget.palette();
    switch (background) {
    case Background::Inherited:
        return;
    case Background::White:
        // Both roles are set, since widgets differ in which of them they paint their background
        // with.
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::Base, Qt::white);
        break;
    case Background::SystemWindow:
        colours.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        break;
    }
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

} // namespace

QWidget* DesignedControls::createWidget(const DesignedControl& design, QWidget& container,
                                        QSize size) const {
    const QString caption = QString::fromUtf8(design.caption);
    switch (design.kind) {
    case ControlKind::Button: {
        auto* button = new PushButton(caption, &container);
        // No default button: Enter presses a button only while it has the focus.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new CheckBox(&container);
        box->setText(caption);
        box->setValue(design.checked ? CheckValue::Checked : CheckValue::Unchecked);
        // Opaque, so that a box on a frame's edge hides the frame's line behind it.
        box->setAutoFillBackground(true);
        return box;
    }
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(caption, &container);
        frame->setFocusPolicy(Qt::NoFocus);
        styleFrame(*frame);
        return frame;
    }
    case ControlKind::Label:
        return createLabel(design, container);
    case ControlKind::Picture: {
        auto* picture = new QLabel(&container);
        // `size` is used for this kind alone. QIcon may return a smaller pixmap than asked for,
        // hence the scaling below.
        picture->setPixmap(programIcon().pixmap(size));
        picture->setScaledContents(true); // stretched to fill the control
        return picture;
    }
    case ControlKind::TextArea:
        // Checked before the call, as calling an empty std::function would throw instead of naming
        // the control.
        if (!factories_.textArea) {
            missing(design.name, "factory for the text area");
        }
        return factories_.textArea(container);
    case ControlKind::TextField:
        return new ReadOnlyField(caption, &container);
    }
    return nullptr;
}

QWidget* DesignedControls::createControl(const DesignedControl& design, QWidget& container) const {
    const TwipsBox& box = design.place;
    const QRect place = twipsRect(box.left, box.top, box.width, box.height);
    // createWidget comes first because it may style the widget; the font and background of the
    // design are applied over that. Points of 0 leave the font as it is.
    QWidget* widget = createWidget(design, container, place.size());
    widget->setObjectName(QString::fromUtf8(design.name));
    widget->setGeometry(place);
    if (design.font.points > 0) {
        widget->setFont(msPGothic(design.font.points, design.font.bold));
    }
    paintBackground(*widget, design.background);
    return widget;
}

DesignedControls::DesignedControls(std::span<const DesignedControl> designs, QWidget& clientArea,
                                   const Factories& factories)
    : factories_(factories) {
    for (const DesignedControl& design : designs) {
        // find() sees only what is built so far, so a container listed after its content counts as
        // missing.
        QWidget* container = design.container == nullptr ? &clientArea : find(design.container);
        if (container == nullptr) {
            missing(design.container, "container");
        }
        built_.emplace_back(design.name, createControl(design, *container));
    }
    // Raised from back to front, so that each control lies above those listed after it.
    std::for_each(built_.rbegin(), built_.rend(), [](const auto& built) { built.second->raise(); });
    setTabOrder(designs);
}

// Compares the characters, not the pointers; of two equal names the first in the table is found.
// The pointers come from the table uncopied, so its strings must outlive this object.
QWidget* DesignedControls::find(const char* name) const {
    const auto found = std::find_if(built_.begin(), built_.end(), [name](const auto& built) {
        return std::strcmp(built.first, name) == 0;
    });
    return found == built_.end() ? nullptr : found->second;
}

void DesignedControls::missing(const char* name, const char* className) {
    qFatal("The window's design has no %s named %s", className, name);
}

void DesignedControls::setTabOrder(std::span<const DesignedControl> designs) const {
    std::vector<std::pair<int, QWidget*>> focusable;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        if (built_[i].second->focusPolicy() != Qt::NoFocus) {
            focusable.emplace_back(designs[i].tabIndex, built_[i].second);
        }
    }
    // Stable, so equal indices keep table order. Indices 2, 0, -1 become -1, 0, 2: a focusable
    // control with kNoTabIndex comes first and gets the focus.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    }
    if (!focusable.empty()) {
        focusable.front().second->setFocus();
    }
}

} // namespace harunami
