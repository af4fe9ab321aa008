/*
 * Keeps a sorted set of paragraph widths in which entry and Place point at each other, so either
 * side can end the link: leave() erases the entry, clear() detaches every place.
 */
#include "platform/text_view/private/laid_out_widths.h"

namespace harunami {

bool LaidOutWidths::Order::operator()(const Entry& left, const Entry& right) const {
    if (left.width != right.width) {
        return left.width > right.width;
    }
    return left.block.position() < right.block.position();
}

void LaidOutWidths::Place::leave() {
    // Erased by its place alone, which compares nothing: a place may go while its document
    // is halfway through taking blocks away.
    if (entries_ != nullptr) {
        entries_->erase(at_);
        entries_ = nullptr;
    }
}

LaidOutWidths::LaidOutWidths() = default;

LaidOutWidths::~LaidOutWidths() {
    clear();
}

void LaidOutWidths::note(Place& place, const QTextBlock& block, qreal width) {
    if (place.entries_ != nullptr) {
        if (place.at_->width == width) {
            return;
        }
        // The width is part of the sort key, so a new one needs a new entry; changed in place, it
        // would break the set's order.
        place.leave();
    }
    place.at_ = entries_.insert({width, block, &place}).first;
    place.entries_ = &entries_;
}

void LaidOutWidths::clear() {
    for (const Entry& entry : entries_) {
        // Detached before the entries go, or a later leave() would erase through a dead iterator.
        entry.place->entries_ = nullptr;
    }
    entries_.clear();
}

std::optional<LaidOutWidths::Widest> LaidOutWidths::widest() const {
    if (entries_.empty()) {
        return std::nullopt;
    }
    return Widest{entries_.begin()->width, entries_.begin()->block};
}

} // namespace harunami
