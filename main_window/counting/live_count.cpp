#include "main_window/counting/live_count.h"

#include "platform/codec/utf16_view.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <vector>

namespace harunami {
namespace {

// The counts of `count` blocks from `block` on. Block by block reads faster than a cursor's
// selection of the same stretch, and holds no more than one block's copy. A block's text holds
// the text area's stand-ins of U+2029, U+FDD0 and U+FDD1 as they stand: each counts 1 under both
// rules, as the separator does, so none needs reading back.
std::vector<LineCounts::Line> countBlocks(QTextBlock block, std::size_t count) {
    std::vector<LineCounts::Line> lines;
    lines.reserve(count);
    for (; block.isValid() && lines.size() < count; block = block.next()) {
        lines.push_back(LineCounts::countLine(utf16View(block.text())));
    }
    return lines;
}

} // namespace

LiveCount::LiveCount(const QTextDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    recountAll();
    connect(&document, &QTextDocument::contentsChange, this, &LiveCount::update);
}

std::int32_t LiveCount::count(CountRule rule) const {
    if (rule == CountRule::Exclusion) {
        return lines_.exclusion();
    }
    // Every unit counts 1 and a line break 2: the document holds a break as one position.
    const std::int64_t units =
        std::int64_t(document_.characterCount()) - 1 + document_.blockCount() - 1;
    return std::int32_t(std::min<std::int64_t>(units, std::numeric_limits<std::int32_t>::max()));
}

// What went away is told by the lines the document has lost, not by the places reported.
void LiveCount::update(int position, int /*removed*/, int added) {
    // A change that reaches the end is reported one place too long, as if the end of the last
    // block had changed too: positions are held to the document's last one.
    const std::int64_t last = document_.characterCount() - 1;
    const std::int64_t start = std::clamp<std::int64_t>(position, 0, last);
    // Everything before `start` is unchanged, so its block starts where its line started; the
    // lines after the change are the same too, so the lines it replaced are as many as its
    // blocks now, with those the document lost or gained.
    const QTextBlock first = document_.findBlock(int(start));
    const QTextBlock lastNew = document_.findBlock(int(std::min(start + added, last)));
    const auto firstLine = std::size_t(first.blockNumber());
    const std::int64_t blocks = lastNew.blockNumber() - first.blockNumber() + 1;
    const std::int64_t replaced =
        blocks + std::int64_t(lines_.lineCount()) - document_.blockCount();
    if (replaced < 1 || firstLine + std::size_t(replaced) > lines_.lineCount()) {
        recountAll(); // a report that does not fit the text as it was
        return;
    }
    lines_.replace(firstLine, std::size_t(replaced), std::size_t(blocks), countFrom());
}

void LiveCount::recountAll() {
    lines_.replace(0, lines_.lineCount(), std::size_t(document_.blockCount()), countFrom());
}

LineCounts::LineCounter LiveCount::countFrom() const {
    return [this](std::size_t first, std::size_t count) {
        return countBlocks(document_.findBlockByNumber(int(first)), count);
    };
}

} // namespace harunami
