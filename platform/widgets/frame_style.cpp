/*
 * Styles a group box so that its title sits in the margin left above the border line.
 */
#include "platform/widgets/frame_style.h"

#include <QGroupBox>

namespace harunami {

void styleFrame(QGroupBox& frame) {
    frame.setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 0.6em; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 1px; }"));
}

} // namespace harunami
