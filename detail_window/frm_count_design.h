#pragma once

#include "platform/design/designed_control.h"

#include <span>

namespace harunami {

// The controls of the detail window, from front to back.
std::span<const DesignedControl> frmCountControls();

// The window's client area as designed, and where it is placed when the window is created.
inline constexpr int kFrmCountLeftTwips = 3735;
inline constexpr int kFrmCountTopTwips = 3855;
inline constexpr int kFrmCountWidthTwips = 4785;
inline constexpr int kFrmCountHeightTwips = 2040;

} // namespace harunami
