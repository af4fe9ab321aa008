/*
 * Formats times and text sizes as the short labels of the benchmark tables.
 */
#include "bench/parts.h"

#include <limits>

namespace harunami::bench {

QByteArray duration(double seconds) {
    if (seconds >= 1) {
        return QByteArray::number(seconds, 'f', 2) + " s";
    }
    if (seconds >= 1e-3) {
        // From a tenth of a second up the decimals go: 0.25 s gives "250 ms", 0.0125 s gives
        // "12.50 ms".
        return QByteArray::number(seconds * 1e3, 'f', seconds >= 0.1 ? 0 : 2) + " ms";
    }
    return QByteArray::number(seconds * 1e6, 'f', seconds >= 1e-4 ? 0 : 2) + " us";
}

QByteArray unitsLabel(qsizetype units) {
    // Stops before the power of ten that qsizetype cannot hold.
    qsizetype power = 1;
    int exponent = 0;
    while (power < units && power <= std::numeric_limits<qsizetype>::max() / 10) {
        power *= 10;
        ++exponent;
    }
    // The loop stops at the first power not below `units`: 1000 meets 10^3 exactly, while 1500 is
    // passed by 10000 and prints as "1500".
    return power == units ? "10^" + QByteArray::number(exponent) : QByteArray::number(units);
}

} // namespace harunami::bench
