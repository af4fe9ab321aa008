#pragma once

#include <QMargins>

class QWidget;

namespace harunami {

// The frame that the window manager is going to draw around `window`, which has not been shown
// yet, in pixels: on X11 the window manager is asked for it (_NET_REQUEST_FRAME_EXTENTS).
// Zero margins without a window manager, where it does not answer, and on other platforms.
QMargins expectedFrame(QWidget& window);

} // namespace harunami
