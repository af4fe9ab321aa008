/*
 * Splits a filter at each "|" and pairs the fields, name then patterns, into one Qt filter string
 * per pair.
 */
#include "platform/services/name_filters.h"

namespace harunami {

QStringList qtNameFilters(QStringView filter) {
    const QList<QStringView> fields = filter.split(QLatin1Char('|'));
    QStringList result;
    // An unpaired last name gets no pass: "a|*.x;*.y|b" has three fields and gives just "a (*.x
    // *.y)".
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QStringList patterns;
        for (QStringView pattern : fields[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*")
                                                            : pattern.toString());
        }
        result.append(fields[i].toString() + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

} // namespace harunami
