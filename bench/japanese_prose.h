#pragma once

#include <QString>

#include <cstdint>

namespace harunami::bench {

enum class Paragraphs {
    // A CR LF after every 40 to 200 characters, as a novel's paragraphs.
    LineBreaks,
    // One paragraph without any line break, as a pasted web page.
    OneParagraph,
};

// Japanese prose of exactly `units` UTF-16 code units: kanji and kana, 、。「」, full-width
// spaces opening paragraphs, half-width spaces around Latin words and figures, now and then a
// character beyond U+FFFF. The same seed gives the same text.
QString japaneseProse(qsizetype units, Paragraphs paragraphs, std::uint32_t seed = 1);

} // namespace harunami::bench
