#pragma once

class QLabel;

namespace harunami {

// Gives `label` the look of a figure that the windows show: right-aligned, black on white,
// inside a single-line border.
void styleValueLabel(QLabel& label);

} // namespace harunami
