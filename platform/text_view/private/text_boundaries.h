#pragma once

#include <utility>

class QTextDocument;

namespace harunami {

// Document positions one step from `position`, the same that QTextCursor moves to in a document
// of the same text, found from a short stretch of the paragraph around `position`: QTextCursor
// asks the paragraph's QTextLayout, which analyses the whole paragraph (about 100 ms at 10^6
// characters). Across a paragraph break a step is one position; at either end of the document
// there is no step. A position outside the document is taken as its nearest end.

// QTextCursor::NextCharacter: past one grapheme cluster (a surrogate pair, a base with its
// combining marks or variation selectors, an emoji sequence, a pair of regional indicators).
int nextCharacterPosition(const QTextDocument& document, int position);
// QTextCursor::PreviousCharacter.
int previousCharacterPosition(const QTextDocument& document, int position);
// QTextCursor::NextWord (Ctrl+Right): past a run of ASCII punctuation or else of other
// characters up to a space, then past the spaces after it. A paragraph of Japanese prose with no
// space nor ASCII punctuation is one word, as it is to QTextCursor.
int nextWordPosition(const QTextDocument& document, int position);
// QTextCursor::PreviousWord (Ctrl+Left).
int previousWordPosition(const QTextDocument& document, int position);
// The word that QTextCursor::select(QTextCursor::WordUnderCursor) selects at `position`, which a
// double-click selects: {start, end}, equal where there is none.
std::pair<int, int> wordAround(const QTextDocument& document, int position);

} // namespace harunami
