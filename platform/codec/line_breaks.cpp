/*
 * Rewrites the line breaks of a text in a new string: towards CR LF by one scan over the code
 * units, towards LF by replacing pairs, which leaves a lone CR in place.
 */
#include "platform/codec/line_breaks.h"

namespace harunami {

QString withCrLfLineBreaks(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit == QLatin1Char('\r')) {
            // Without this skip a pair would give two breaks.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            result += QLatin1String("\r\n");
        } else if (unit == QLatin1Char('\n')) {
            result += QLatin1String("\r\n");
        } else {
            result += unit;
        }
    }
    return result;
}

QString withLfLineBreaks(const QString& text) {
    QString copy = text;
    return copy.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace harunami
