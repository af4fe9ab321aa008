#pragma once

#include <QTextBlock>

#include <optional>
#include <set>

namespace harunami {

// The widths of the paragraphs laid out at the current width and font, widest first and, among
// equals, in the document's order: what Qt's plain-text layout finds by measuring every
// paragraph laid out when the widest one gets narrower, found here without walking the rest.
// Invariant: one entry for each paragraph whose place was noted since the last clear and still
// stands, with the width last noted for it and its block; a place gives its entry up when it
// goes, as a paragraph's lines go with its block, and a clear (as when the table goes, before
// the document's lines) gives up every place. The order holds because blocks never change
// places in a document: one only comes or goes.
class LaidOutWidths {
public:
    class Place;

private:
    struct Entry {
        qreal width;
        QTextBlock block;
        Place* place;
    };
    struct Order {
        bool operator()(const Entry& left, const Entry& right) const;
    };
    using Entries = std::set<Entry, Order>;

public:
    // A paragraph's entry, held with its lines.
    class Place {
    public:
        Place() = default;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place() { leave(); }
        void leave();

    private:
        friend class LaidOutWidths;
        Entries* entries_ = nullptr; // none while not noted
        Entries::iterator at_;
    };

    struct Widest {
        qreal width = 0;
        QTextBlock block;
    };

    LaidOutWidths();
    LaidOutWidths(const LaidOutWidths&) = delete;
    LaidOutWidths& operator=(const LaidOutWidths&) = delete;
    ~LaidOutWidths();

    // `block`, whose lines hold `place`, is laid out `width` wide.
    void note(Place& place, const QTextBlock& block, qreal width);
    // Nothing is laid out any more.
    void clear();
    // The widest paragraph laid out, the first in the document among equals; none when empty.
    std::optional<Widest> widest() const;

private:
    Entries entries_;
};

} // namespace harunami
