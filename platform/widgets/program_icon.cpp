/*
 * Builds one icon from six square PNG resources, so Qt can pick the size nearest to need.
 */
#include "platform/widgets/program_icon.h"

#include <QString>

namespace harunami {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/harunami-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace harunami
