#pragma once

#include <QFont>
#include <QString>

namespace harunami {

// The face every window names for its fonts.
inline const QString kMsPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Maps kMsPGothic to metric-compatible free Japanese proportional gothics, which Linux
// desktops have in its place. Call once at start-up, before any window is built.
void registerFontSubstitutions();

// The windows' default font, for every control that names none: a Japanese proportional
// gothic at 9 pt, the size the layout was drawn for.
QFont defaultUiFont();

// kMsPGothic at `points`, bold or regular.
QFont msPGothic(double points, bool bold);

} // namespace harunami
