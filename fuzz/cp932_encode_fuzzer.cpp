// Arbitrary UTF-16, lone surrogates included, saved as code page 932: the byte length the
// detail window shows is the length of what a save writes, every character the code page
// holds comes back on opening (the seven JIS characters written one way as Windows' code
// points of the same bytes), and each one it cannot hold becomes one "?".

#include "fuzz/fuzz_check.h"
#include "fuzz/utf16_input.h"
#include "platform/codec/code_page_932.h"

#include <cstdint>

namespace {

// JIS's code points of the characters whose bytes decode to Windows' other ones.
bool isWrittenOneWay(QChar character) {
    return QStringView(u"\u00a2\u00a3\u00ac\u2014\u2016\u2212\u301c").contains(character);
}

bool isSurrogatePairAt(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = utf16FromBytes(data, size);
    const QByteArray bytes = harunami::encodeCp932(text);
    FUZZ_REQUIRE(harunami::cp932ByteLength(text) == bytes.size());

    // What opening the saved file must give, built one character at a time.
    QString expected;
    qsizetype unmappable = 0;
    QString firstUnmappable;
    qsizetype doubleBytes = 0;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = isSurrogatePairAt(text, i) ? 2 : 1;
        const QString character = text.mid(i, width);
        const QByteArray alone = harunami::encodeCp932(character);
        FUZZ_REQUIRE(alone.size() == 1 || alone.size() == 2);
        if (harunami::findUnmappable(character).count == 1) {
            FUZZ_REQUIRE(alone == "?");
            if (unmappable++ == 0) {
                firstUnmappable = character;
            }
            expected += QLatin1Char('?');
        } else {
            FUZZ_REQUIRE(harunami::findUnmappable(character).count == 0);
            FUZZ_REQUIRE(width == 1);
            const QString readBack = harunami::decodeCp932(alone);
            FUZZ_REQUIRE(readBack == character || isWrittenOneWay(character.at(0)));
            FUZZ_REQUIRE(harunami::encodeCp932(readBack) == alone);
            expected += readBack;
        }
        doubleBytes += alone.size() - 1;
        ++characters;
        i += width - 1;
    }
    FUZZ_REQUIRE(bytes.size() == characters + doubleBytes);
    const harunami::UnmappableCharacters found = harunami::findUnmappable(text);
    FUZZ_REQUIRE(found.count == unmappable && found.first == firstUnmappable);
    FUZZ_REQUIRE(harunami::decodeCp932(bytes) == expected);
    return 0;
}
