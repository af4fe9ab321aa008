// Arbitrary bytes opened as a code-page-932 file: decoding never fails, the count of the result
// under either rule lies between 0 and its length, and a file that decodes without a
// replacement character is written back byte for byte, except where it used one of the
// duplicate codes that Windows never writes.

#include "count/count_rule.h"
#include "fuzz/fuzz_check.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/utf16_view.h"

#include <cstdint>

namespace {

bool isLeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool isTrailByte(unsigned byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}
// NEC row 13 (87), NEC-selected IBM extensions (ED, EE) and IBM extensions (FA-FC) repeat
// characters that have another code; the encoder writes one code for each character.
bool mayHoldDuplicate(unsigned lead) {
    return lead == 0x87 || lead == 0xED || lead == 0xEE || (lead >= 0xFA && lead <= 0xFC);
}

void checkCounts(const QString& text) {
    const auto view = harunami::utf16View(text);
    const std::int32_t plain = harunami::countCharacters(view, harunami::CountRule::Plain);
    const std::int32_t exclusion = harunami::countCharacters(view, harunami::CountRule::Exclusion);
    FUZZ_REQUIRE(plain == text.size());
    FUZZ_REQUIRE(exclusion >= 0 && exclusion <= plain);
}

void checkRewrite(const QByteArray& file, const QString& text) {
    const QByteArray written = harunami::encodeCp932(text);
    FUZZ_REQUIRE(written.size() == file.size());
    FUZZ_REQUIRE(harunami::decodeCp932(written) == text);
    for (qsizetype i = 0; i < file.size();) {
        const auto lead = static_cast<unsigned char>(file[i]);
        const bool pair = isLeadByte(lead) && i + 1 < file.size() &&
                          isTrailByte(static_cast<unsigned char>(file[i + 1]));
        const qsizetype width = pair ? 2 : 1;
        if (file.mid(i, width) != written.mid(i, width)) {
            FUZZ_REQUIRE(pair && mayHoldDuplicate(lead));
            // Written in the one form that Windows writes, which is a fixed point.
            FUZZ_REQUIRE(harunami::encodeCp932(harunami::decodeCp932(written.mid(i, width))) ==
                         written.mid(i, width));
        }
        i += width;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = harunami::decodeCp932(file);
    // Every character of code page 932 lies in the BMP and takes one or two bytes.
    FUZZ_REQUIRE(text.size() <= file.size() && 2 * text.size() >= file.size());
    checkCounts(text);
    FUZZ_REQUIRE(harunami::cp932ByteLength(text) == harunami::encodeCp932(text).size());
    if (!text.contains(QChar::ReplacementCharacter)) {
        checkRewrite(file, text);
    }
    return 0;
}
