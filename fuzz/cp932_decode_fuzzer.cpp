// Arbitrary bytes opened as a code-page-932 file: decoding never fails, the count of the result
// under either rule lies between 0 and its length, and a file that decodes without a
// replacement character is written back with its own forms byte for byte, except that a
// character the file holds in two forms is written in the first of them throughout. Written
// without them, it differs only where it used a form that Windows never writes.

#include "count/count_rule.h"
#include "fuzz/fuzz_check.h"
#include "platform/codec/code_page_932.h"
#include "platform/codec/utf16_view.h"

#include <QHash>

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

QByteArray sequenceBytes(std::uint16_t sequence) {
    const char pair[] = {static_cast<char>(sequence >> 8), static_cast<char>(sequence & 0xFF)};
    return QByteArray(pair, 2);
}

// Each recorded form is one of its character's own, and not the one Windows writes.
void checkForms(const harunami::Cp932Forms& forms) {
    for (const auto& [unit, sequence] : forms) {
        const QString character(QChar{unit});
        FUZZ_REQUIRE(harunami::decodeCp932(sequenceBytes(sequence)) == character);
        FUZZ_REQUIRE(harunami::encodeCp932(character) != sequenceBytes(sequence));
    }
}

void checkRewrite(const QByteArray& file, const QString& text, const harunami::Cp932Forms& forms) {
    const QByteArray own = harunami::encodeCp932(text, forms);
    const QByteArray preferred = harunami::encodeCp932(text);
    FUZZ_REQUIRE(own.size() == file.size() && preferred.size() == file.size());
    FUZZ_REQUIRE(harunami::decodeCp932(preferred) == text);
    QHash<QChar, QByteArray> firstForms;
    qsizetype unit = 0; // without a replacement character, each sequence is one code unit
    for (qsizetype i = 0; i < file.size(); ++unit) {
        const auto lead = static_cast<unsigned char>(file[i]);
        const bool pair = isLeadByte(lead) && i + 1 < file.size() &&
                          isTrailByte(static_cast<unsigned char>(file[i + 1]));
        const qsizetype width = pair ? 2 : 1;
        const QByteArray sequence = file.mid(i, width);
        if (!firstForms.contains(text[unit])) {
            firstForms.insert(text[unit], sequence);
        }
        FUZZ_REQUIRE(own.mid(i, width) == firstForms.value(text[unit]));
        if (sequence != preferred.mid(i, width)) {
            FUZZ_REQUIRE(pair && mayHoldDuplicate(lead));
            // Written in the one form that Windows writes, which is a fixed point.
            FUZZ_REQUIRE(harunami::encodeCp932(harunami::decodeCp932(preferred.mid(i, width))) ==
                         preferred.mid(i, width));
        }
        i += width;
    }
    FUZZ_REQUIRE(unit == text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    harunami::Cp932Forms forms;
    const QString text = harunami::decodeCp932(file, forms);
    FUZZ_REQUIRE(text == harunami::decodeCp932(file));
    checkForms(forms);
    // Every character of code page 932 lies in the BMP and takes one or two bytes.
    FUZZ_REQUIRE(text.size() <= file.size() && 2 * text.size() >= file.size());
    checkCounts(text);
    FUZZ_REQUIRE(harunami::cp932ByteLength(text) == harunami::encodeCp932(text).size());
    if (!text.contains(QChar::ReplacementCharacter)) {
        checkRewrite(file, text, forms);
    }
    return 0;
}
