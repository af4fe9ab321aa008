#include "platform/geometry/twips.h"

#include "platform/geometry/expected_frame.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace harunami {

QPoint centredTopLeftTwips(QSize screen, QSize outer) {
    const float left = (static_cast<float>(screen.width()) - static_cast<float>(outer.width())) / 2;
    const float top =
        (static_cast<float>(screen.height()) - static_cast<float>(outer.height())) / 2;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

void centreOnScreen(QWidget& window) {
    centreOnScreen(window, window.screen()->geometry());
}

void centreOnScreen(QWidget& window, const QRect& screen) {
    // Until the window manager has framed the window, Qt knows no frame, and places the window
    // itself where it is told: the window manager is asked for the frame it is going to draw,
    // and the window goes inside that frame's place.
    const QSize knownOuter = window.frameGeometry().size();
    const QMargins frame = knownOuter == window.size() ? expectedFrame(window) : QMargins();
    const QSize outerPixels = knownOuter.grownBy(frame);
    const QPoint corner = centredTopLeftTwips(
        {pixelsToTwips(screen.width()), pixelsToTwips(screen.height())},
        {pixelsToTwips(outerPixels.width()), pixelsToTwips(outerPixels.height())});
    const QPoint outerTopLeft =
        screen.topLeft() + QPoint(corner.x() / kTwipsPerPixel, corner.y() / kTwipsPerPixel);
    if (frame.isNull()) {
        window.move(outerTopLeft);
    } else {
        window.setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), window.size()));
    }
}

} // namespace harunami
