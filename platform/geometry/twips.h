#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace harunami {

// Window and control geometry is designed in twips: 15 to a logical pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// The twips to store for a size of `pixels` that was set from `restored` twips: `restored`
// itself while it still gives those pixels, so that a size between two pixels does not shrink
// by up to 14 twips at each start and close; otherwise the pixels' own twips.
constexpr int keptTwips(int pixels, int restored) {
    return twipsToPixels(restored) == pixels ? restored : pixelsToTwips(pixels);
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Top-left that centres a window of `outer` size on a screen of `screen` size, both in twips,
// computed in single precision. A window larger than the screen gets a negative corner.
QPoint centredTopLeftTwips(QSize screen, QSize outer);

// Moves `window` so that its outer (frame) rectangle is centred on its screen; size unchanged.
// Before the window first shows, the frame is the one the window manager is going to draw.
void centreOnScreen(QWidget& window);
// The same on a screen whose geometry, in pixels, the caller gives.
void centreOnScreen(QWidget& window, const QRect& screen);

} // namespace harunami
