#pragma once

#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace harunami {

// A QTextDocument takes U+2029 as its own block break and U+FDD0 and U+FDD1 as its frame
// marks: QTextCursor::insertText splits the text at each of them. The text area holds each as a
// stand-in of one UTF-16 unit instead, so that document positions stay one to one with the
// text's units: U+2029 as a U+2028, which breaks the line on screen as the paragraph separator
// does elsewhere, U+FDD0 and U+FDD1 as 〓 (U+3013, the mark Japanese typesetting puts where a
// character cannot be shown). Each is a unit that the count rules count 1, as they count the
// separator it stands for.
//
// Invariant: a unit of the document is a stand-in exactly when its character format has one of
// the three object types kept for stand-ins; that type names the separator, and the unit is
// that separator's stand-in. Only insertWithStandIns gives a format such a type, one stand-in at
// a time. QTextCursor::insertText(text) drops the object type of the format it takes over from
// the text beside it, so nothing typed, pasted or committed next to a stand-in becomes one, and
// undo and redo bring the formats back with the units; a block break is never read as one (a
// block's fragments leave its break out). Reading the units back (withStandInsReadBack) gives
// exactly the text that went in, whatever it holds: a U+2028 or a 〓 that came from outside
// carries no such type and reads as itself.

// Whether `text` holds a character that the document keeps only as a stand-in.
bool holdsStandInSeparator(QStringView text);

// Inserts `text` at `cursor` in place of its selection, as QTextCursor::insertText(text) does
// (CR, LF and CR LF become block breaks), with each separator above as its stand-in.
void insertWithStandIns(QTextCursor& cursor, const QString& text);

// `units`, the document's units from position `from` on as QTextDocument reads them (a block
// break as any one unit), with each stand-in among them read as the separator it stands for.
QString withStandInsReadBack(const QTextDocument& document, int from, QString units);

} // namespace harunami
