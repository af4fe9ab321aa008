/*
 * Turns one design row into a live child widget of its container. createAboutControl converts the
 * twips to pixels first, because a picture needs its size while it is being made, then lets
 * createWidget choose the class and lays name, place, font and background over the result. The
 * container owns the widget through Qt's parent link, so callers get a plain pointer they need not
 * delete.
 */
#include "about_window/about_control_factory.h"

#include "about_window/read_only_field.h"
#include "platform/geometry/twips.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/frame_style.h"
#include "platform/widgets/program_icon.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace harunami {
namespace {

QWidget* createPicture(QWidget& container, QSize size) {
    auto* picture = new QLabel(&container);
    // An icon may give a pixmap smaller than the size asked for, so the label has to scale it.
    picture->setPixmap(programIcon().pixmap(size));
    picture->setScaledContents(true); // stretched to fill the control
    return picture;
}

QWidget* createWidget(const AboutControlDesign& design, QWidget& container, QSize size) {
    const QString content = QString::fromUtf8(design.content);
    switch (design.kind) {
    case AboutControlKind::Button: {
        auto* button = new QPushButton(content, &container);
        button->setAutoDefault(false); // the window has no default button
        return button;
    }
    case AboutControlKind::Frame: {
        auto* frame = new QGroupBox(content, &container);
        styleFrame(*frame);
        return frame;
    }
    case AboutControlKind::Label: {
        auto* label = new QLabel(content, &container);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    }
    case AboutControlKind::Picture:
        return createPicture(container, size);
    case AboutControlKind::TextField:
        return new ReadOnlyField(content, &container);
    }
    // A new kind needs its own case above: createAboutControl uses the result without a null
    // check.
    return nullptr;
}

void paintBackground(QWidget& widget, AboutBackground background) {
    QPalette colours = widget.palette();
    switch (background) {
    case AboutBackground::Inherited:
        // Palette and auto-fill stay untouched, so the widget goes on following its container's
        // colours.
        return;
    case AboutBackground::White:
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::Base, Qt::white);
        break;
    case AboutBackground::SystemWindow:
        // The palette starts from the container's, where a White frame has already turned Base
        // white; a default-constructed QPalette brings back the application's Base.
        colours.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        break;
    }
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

} // namespace

QWidget* createAboutControl(const AboutControlDesign& design, QWidget& container) {
    const QRect place = twipsRect(design.left, design.top, design.width, design.height);
    QWidget* widget = createWidget(design, container, place.size());
    widget->setObjectName(QString::fromUtf8(design.name));
    widget->setGeometry(place);
    // A size of 0 keeps the font the widget already has, and design.bold then has no effect.
    if (design.fontPoints > 0) {
        widget->setFont(msPGothic(design.fontPoints, design.bold));
    }
    paintBackground(*widget, design.background);
    return widget;
}

} // namespace harunami
