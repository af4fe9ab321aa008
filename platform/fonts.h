#pragma once

#include <QFont>
#include <QString>

namespace harunami {

// The face every window names for its fonts.
inline const QString kMsPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Maps kMsPGothic to metric-compatible free Japanese proportional gothics, which Linux
// desktops have in its place. Call once at start-up, before any window is built.
void registerFontSubstitutions();

// kMsPGothic at `points`, bold or regular.
QFont msPGothic(double points, bool bold);

} // namespace harunami
