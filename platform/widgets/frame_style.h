#pragma once

class QGroupBox;

namespace harunami {

// Draws `frame` with a plain line around it and its title on the top line, as on the desktop
// the windows' layouts were drawn for.
void styleFrame(QGroupBox& frame);

} // namespace harunami
