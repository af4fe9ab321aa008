#pragma once

#include "platform/design/designed_control.h"

#include <span>

namespace harunami {

// The controls of the about window, from front to back.
std::span<const DesignedControl> aboutControls();

} // namespace harunami
