/*
 * Turns a plain label into a bordered, right-aligned figure box by means of its own frame and
 * palette.
 */
#include "platform/widgets/value_label.h"

#include <QLabel>
#include <QPalette>

namespace harunami {

void styleValueLabel(QLabel& label) {
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setLineWidth(1);
    // Without this the Window colour set below would not be painted.
    label.setAutoFillBackground(true);
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(colours);
}

} // namespace harunami
