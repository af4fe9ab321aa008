#pragma once

#include <QString>
#include <QTextDocument>

#include <functional>

namespace harunami {

// Puts `text` into `document`, emptied by the edit block open on it, as the last part of that
// block's step to undo, without the commands Qt records for an insertion: two for every line,
// which for a novel of 10^5 lines come to megabytes. The step holds nothing while done; undone,
// it holds the text it put in, for its redo. `write` puts a text into the empty document
// (taking it in, and leaving it empty); `read` gives the document's whole text. Both run where
// Qt records nothing, inside its own undo and redo.
void enterAsPartOfTheStep(QTextDocument& document, QString&& text,
                          std::function<void(QString&)> write, std::function<QString()> read);

} // namespace harunami
