#pragma once

#include <QIcon>

namespace harunami {

// The program's own icon (a manuscript sheet with a counter badge), in every size it ships.
QIcon programIcon();

} // namespace harunami
