#pragma once

class QTextDocument;

namespace harunami {

// Paragraphs from this many document positions on keep their layout data between edits.
inline constexpr int kLongParagraphLength = 4096;

// Qt frees a paragraph's shaped glyphs and line-break analysis as soon as it has wrapped or
// painted the paragraph, so every later use (the caret's place after a key, each paint, Backspace,
// a move of the cursor) analyses and shapes the whole paragraph again: about 12 ms a use at 10^5
// characters, 100 ms at 10^6. From now on, each paragraph of `document` that an edit leaves at
// kLongParagraphLength or longer keeps that data until its next change: about 35 bytes a
// character, which the wrapping itself takes at its peak, so the resident memory stays the same.
// What is drawn stays exactly the same.
void keepLayoutDataOfLongParagraphs(QTextDocument& document);

} // namespace harunami
