/*
 * Sizes the text area without moving it: the client height less a fixed strip, worked out in twips
 * and turned back into pixels.
 */
#include "main_window/resize_rule.h"

#include "platform/geometry/twips.h"

#include <QWidget>

namespace harunami {
namespace {

constexpr float kStripHeightTwips = 1200;

} // namespace

void applyResizeRule(QWidget& textArea, bool minimized, QSize clientPixels) {
    if (minimized || clientPixels.height() == 0) {
        return;
    }
    const float heightTwips =
        static_cast<float>(pixelsToTwips(clientPixels.height())) - kStripHeightTwips;
    // Exactly 1200 twips gives height 0 and stays shown; 1199 gives -1 and hides.
    if (heightTwips < 0) {
        textArea.hide();
        return;
    }
    const bool hadFocus = textArea.hasFocus();
    textArea.resize(clientPixels.width(), twipsToPixels(static_cast<int>(heightTwips)));
    textArea.show();
    if (hadFocus) {
        textArea.setFocus();
    }
}

} // namespace harunami
