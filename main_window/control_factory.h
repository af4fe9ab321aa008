#pragma once

#include "main_window/control_table.h"

class QWidget;

namespace harunami {

// Builds one designed control inside `client`, named, placed, captioned and styled.
QWidget* createControl(const ControlDesign& design, QWidget& client);

} // namespace harunami
