#pragma once

#include "about_window/about_control_table.h"

class QWidget;

namespace harunami {

// Builds one designed control of the about window inside `container`: named, placed,
// filled, with its font and background.
QWidget* createAboutControl(const AboutControlDesign& design, QWidget& container);

} // namespace harunami
