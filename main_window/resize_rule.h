#pragma once

#include <QSize>

class QWidget;

namespace harunami {

// Lays the text area out for a client area of `clientPixels`: full client width, from 1080
// twips below the top to 120 twips above the bottom. Nothing happens while minimized or with
// a client height of 0. A client height below 1200 twips cannot hold the text area: it is
// hidden, keeps its previous size, and comes back at the next layout that fits.
void applyResizeRule(QWidget& textArea, bool minimized, QSize clientPixels);

} // namespace harunami
