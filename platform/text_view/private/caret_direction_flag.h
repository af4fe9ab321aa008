#pragma once

#include <QPointF>
#include <QStringView>

class QPainter;
class QTextLayout;

namespace harunami {

// Qt's paragraph layout draws a small flag on its caret, pointing the way the text at the caret
// runs, in any paragraph its bidi algorithm runs over: a right-to-left one, or one holding a
// right-to-left or explicit-direction character. The view lays out only a stretch of a long
// paragraph, whose layout runs the algorithm only if the stretch itself holds such text; where
// the paragraph does and the stretch does not, the flag is drawn here.

// Whether `c` is right-to-left, Arabic-numbered or an explicit direction, any of which makes
// Qt's layout run its bidi algorithm.
bool startsBidi(QChar c);
// Whether Qt's layout of `text` runs its bidi algorithm (QBidiAlgorithm's own test).
bool runsBidi(QStringView text, bool rightToLeft);

// The flag of a left-to-right caret drawn by layout.drawCursor(painter, offset, caret, width),
// at the caret's top as that call fills it, in the painter's pen as Qt draws it.
void drawCaretDirectionFlag(QPainter& painter, const QTextLayout& layout, const QPointF& offset,
                            int caret, int width);

} // namespace harunami
