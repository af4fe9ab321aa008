#pragma once

#include "count/count_rule.h"
#include "count/line_counts.h"

#include <QObject>

#include <cstdint>

class QTextDocument;

namespace harunami {

// The count of a document's whole text under both rules, as its CR LF text would count, kept
// up to date from the document's change notifications: an edit costs what the blocks it touches
// cost. Typing, pasting, undo, redo and replacing the whole text all notify alike, and the
// notification comes before the document tells its views that the text changed, so the figure
// is up to date for everyone who reads it on hearing of a change.
class LiveCount : public QObject {
    Q_OBJECT
public:
    // Counts the document's present text; must not outlive the document.
    explicit LiveCount(const QTextDocument& document, QObject* parent = nullptr);

    std::int32_t count(CountRule rule) const;

private:
    void update(int position, int removed, int added);
    void recountAll();
    // Counts the document's blocks for lines_.
    LineCounts::LineCounter countFrom() const;

    const QTextDocument& document_;
    LineCounts lines_;
};

} // namespace harunami
