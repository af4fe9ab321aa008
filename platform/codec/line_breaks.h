#pragma once

#include <QString>

namespace harunami {

// The program's own form of a text: every line break as CR LF, the way the text area reads
// it. A CR LF pair, a lone CR and a lone LF each count as one line break; U+2028 and U+2029
// are characters of the text like any other.
QString withCrLfLineBreaks(const QString& text);

// The desktop's form of a text: every CR LF pair as one LF.
QString withLfLineBreaks(const QString& text);

} // namespace harunami
