/*
 * Sets up the fonts of the windows. The substitutions serve fonts that name kMsPGothic, as
 * msPGothic does; defaultUiFont names the same substitute families itself.
 */
#include "platform/widgets/fonts.h"

#include <QStringList>

namespace harunami {

void registerFontSubstitutions() {
    QFont::insertSubstitutions(kMsPGothic,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("Noto Sans JP")});
}

QFont defaultUiFont() {
    QFont font;
    // Families are tried in order, the later ones where the earlier are not installed.
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("Noto Sans JP")});
    font.setPointSizeF(9);
    return font;
}

QFont msPGothic(double points, bool bold) {
    QFont font(kMsPGothic);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace harunami
