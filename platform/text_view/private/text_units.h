#pragma once

#include <QAccessible>
#include <QString>

class QTextDocument;

namespace harunami {

class TextView;

// Document positions from `start` up to, not including, `end`.
struct TextRange {
    int start = 0;
    int end = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The unit of `type` that holds `position` (0 to the document's character count; one outside is
// taken as the nearest end), found as Qt's editors find it for a screen reader through
// QTextCursor: a character is a grapheme, a word runs up to white space or ASCII punctuation, a
// sentence is Unicode's within its paragraph, a line is the view's wrapped line without the
// space it wraps at (during a composition, the line Qt's layout finds). Reads only the text
// around `position` and the one line `view` lays out there, never a whole paragraph's layout,
// and never moves a QTextCursor, which would measure itself in one.
TextRange textUnitAt(const TextView& view, int position, QAccessible::TextBoundaryType type);

// The text from `from` to `to`, each block break read as U+2029, as QTextCursor reads it.
QString documentText(const QTextDocument& document, int from, int to);
// `text` as read from a document, each block break in it (U+2029) made a line feed: plain text
// as Qt's editors hand it out.
QString withLineFeeds(QString text);

} // namespace harunami
