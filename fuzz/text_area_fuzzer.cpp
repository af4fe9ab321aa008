// Arbitrary text and an arbitrary selection in the text area: the text must come back exactly
// as it went in but for its line breaks, which turn CR LF (whatever units the document holds by
// stand-ins); the CR LF offsets the program reads and the document positions underneath must
// map onto each other; the selection it reports must be the stretch of text it returns; and
// text put in place of the selection, beside whatever stands there, must read back as itself.

#include "fuzz/fuzz_check.h"
#include "fuzz/utf16_input.h"
#include "main_window/text_area/text_area.h"
#include "platform/codec/line_breaks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>

#include <cstdint>
#include <vector>

namespace {

QApplication* application = nullptr;

bool insideLineBreak(const QString& text, int offset) {
    return offset > 0 && offset < text.size() && text.at(offset - 1) == QLatin1Char('\r') &&
           text.at(offset) == QLatin1Char('\n');
}

void checkMapping(const harunami::TextArea& area, const QString& text) {
    const int positions = area.document()->characterCount(); // one past the last position
    FUZZ_REQUIRE(area.offsetOfPosition(positions - 1) == text.size());
    for (int position = 0; position < positions; ++position) {
        const int offset = area.offsetOfPosition(position);
        FUZZ_REQUIRE(offset >= 0 && offset <= text.size());
        FUZZ_REQUIRE(!insideLineBreak(text, offset));
        FUZZ_REQUIRE(area.positionOfOffset(offset) == position);
    }
    for (int offset = 0; offset <= text.size(); ++offset) {
        const int back = area.offsetOfPosition(area.positionOfOffset(offset));
        FUZZ_REQUIRE(back == (insideLineBreak(text, offset) ? offset - 1 : offset));
    }
}

void checkSelection(harunami::TextArea& area, const QString& text, int start, int length) {
    area.setSelection(start, length);
    const int selectedStart = area.selectionStart();
    const int selectedLength = area.selectionLength();
    FUZZ_REQUIRE(selectedStart >= 0 && selectedLength >= 0);
    FUZZ_REQUIRE(selectedStart + selectedLength <= text.size());
    FUZZ_REQUIRE(!insideLineBreak(text, selectedStart));
    FUZZ_REQUIRE(area.selectedText() == text.mid(selectedStart, selectedLength));
    // A selection inside the text and clear of line breaks is taken exactly as asked.
    const qint64 end = qint64(start) + qint64(length);
    if (start >= 0 && length >= 0 && end <= text.size() && !insideLineBreak(text, start) &&
        !insideLineBreak(text, int(end))) {
        FUZZ_REQUIRE(selectedStart == start && selectedLength == length);
    }
}

void checkReplacement(harunami::TextArea& area, const QString& text, int start, int length,
                      const QString& replacement) {
    area.setSelection(start, length);
    const int from = area.selectionStart();
    const int to = from + area.selectionLength();
    area.replaceSelection(replacement);
    FUZZ_REQUIRE(area.text() ==
                 text.left(from) + harunami::withCrLfLineBreaks(replacement) + text.mid(to));
    area.undo();
    FUZZ_REQUIRE(area.text() == text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int start = input.ConsumeIntegral<int>();
    const int length = input.ConsumeIntegral<int>();
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    const QString given = utf16FromBytes(bytes.data(), bytes.size());

    harunami::TextArea area;
    area.setText(given);
    const QString text = area.text();
    // The text comes back in CR LF form, and setting that form again changes nothing.
    FUZZ_REQUIRE(text == harunami::withCrLfLineBreaks(given));
    area.setText(text);
    FUZZ_REQUIRE(area.text() == text);
    FUZZ_REQUIRE(area.isTextEmpty() == text.isEmpty());

    checkMapping(area, text);
    checkSelection(area, text, start, length);
    checkSelection(area, text, 0, int(text.size()));
    checkReplacement(area, text, start, length, given.mid(given.size() / 2));
    return 0;
}
