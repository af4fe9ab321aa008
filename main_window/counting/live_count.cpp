#include "main_window/counting/live_count.h"

#include "platform/codec/utf16_view.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace harunami {
namespace {

// The counts of the blocks from `block` to `last`, both included. Block by block reads faster
// than a cursor's selection of the same stretch, and holds no more than one block's copy. A
// block's text holds the text area's stand-ins of U+2029, U+FDD0 and U+FDD1 as they stand: each
// counts 1 under both rules, as the separator does, so none needs reading back.
std::vector<LineCounts::Line> countBlocks(QTextBlock block, const QTextBlock& last) {
    std::vector<LineCounts::Line> lines;
    for (; block.isValid(); block = block.next()) {
        lines.push_back(LineCounts::countLine(utf16View(block.text())));
        if (block == last) {
            break;
        }
    }
    return lines;
}

} // namespace

LiveCount::LiveCount(const QTextDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    recountAll();
    connect(&document, &QTextDocument::contentsChange, this, &LiveCount::update);
}

void LiveCount::update(int position, int removed, int added) {
    // A change that reaches the end is reported one place too long, as if the end of the last
    // block had changed too: positions are held to each document's last one.
    const std::int64_t oldLast = lines_.lineUnits() + std::int64_t(lines_.lineCount()) - 1;
    const std::int64_t newLast = document_.characterCount() - 1;
    const std::int64_t start = std::clamp<std::int64_t>(position, 0, std::min(oldLast, newLast));
    // Everything before `start` is unchanged, so its block starts where its line started.
    const QTextBlock first = document_.findBlock(int(start));
    const auto firstLine = std::size_t(first.blockNumber());
    if (firstLine >= lines_.lineCount()) {
        recountAll(); // a report that starts past the text as it was
        return;
    }
    const std::size_t lastOldLine =
        lines_.lineHolding(std::min(start + removed, oldLast), firstLine, first.position());
    const QTextBlock lastNew = document_.findBlock(int(std::min(start + added, newLast)));
    const std::vector<LineCounts::Line> replacement = countBlocks(first, lastNew);
    lines_.replace(firstLine, lastOldLine - firstLine + 1, replacement);
    // Clearing the document first reports only its new empty block, and everything else
    // removed after that: the figure must be right in between too.
    if (!matchesDocument()) {
        recountAll();
    }
}

void LiveCount::recountAll() {
    const std::vector<LineCounts::Line> all = countBlocks(document_.begin(), document_.lastBlock());
    lines_.replace(0, lines_.lineCount(), all);
}

bool LiveCount::matchesDocument() const {
    return std::int64_t(lines_.lineCount()) == document_.blockCount() &&
           lines_.lineUnits() + std::int64_t(lines_.lineCount()) == document_.characterCount();
}

} // namespace harunami
