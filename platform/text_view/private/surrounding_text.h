#pragma once

#include <QString>
#include <QTextCursor>

namespace harunami {

// What an input method is told of the text around the caret: a stretch of the caret's line,
// with the caret and the selection's anchor relative to its start (the anchor may lie outside
// it when the selection reaches into another line). IBus counts these positions in characters
// where Qt counts UTF-16 units, so the stretch holds no surrogate pair: it ends where one
// stands, and is empty where the selection holds one.
// The stretch holds at most `kSurroundingContext` units on either side of the caret and the
// selection, and is empty where the selection is longer than `kLongestSurroundingSelection`:
// Mozc hands what it is told to its server in one message of at most 128 KiB and, told more,
// composes nothing at all, so a whole paragraph of some 45,000 characters is too much.
struct SurroundingText {
    QString text;
    int cursor = 0;
    int anchor = 0;
};
constexpr int kSurroundingContext = 1000;
constexpr int kLongestSurroundingSelection = 10000;
SurroundingText surroundingText(const QTextCursor& caret);

} // namespace harunami
