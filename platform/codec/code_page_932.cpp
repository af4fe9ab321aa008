#include "platform/codec/code_page_932.h"

#include "platform/codec/tables/cp932_tables.h"

#include <array>
#include <cstdint>
#include <memory>

namespace harunami {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::uint16_t kQuestionMark = u'?';

// The lead bytes and trail bytes of code page 932's double-byte sequences.
constexpr bool isLeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
constexpr bool isTrailByte(unsigned byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}
constexpr std::size_t kLeadBytes = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr std::size_t kTrailSlots = 0xFC - 0x40 + 1;

constexpr std::size_t pairSlot(unsigned lead, unsigned trail) {
    const unsigned leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return leadIndex * kTrailSlots + (trail - 0x40);
}

constexpr bool isHighSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xD800;
}
constexpr bool isLowSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xDC00;
}

// Direct indexes over the generated sorted lists, built once on first use.
struct Tables {
    std::array<char16_t, 256> singles;                    // U+FFFD where a byte is a lead byte
    std::array<char16_t, kLeadBytes * kTrailSlots> pairs; // U+FFFD where a pair is undefined
    // The bytes that each code unit encodes to (lead * 256 + trail for a pair); "?" for a
    // code unit with no code-page-932 form, surrogates included.
    std::array<std::uint16_t, 0x10000> encoded;
};

std::unique_ptr<const Tables> buildTables() {
    auto tables = std::make_unique<Tables>();
    tables->singles.fill(kReplacement);
    tables->pairs.fill(kReplacement);
    for (const std::uint32_t word : cp932::decodePairs()) {
        const unsigned bytes = word >> 16;
        const auto unit = static_cast<char16_t>(word & 0xFFFF);
        if (bytes <= 0xFF) {
            tables->singles[bytes] = unit;
        } else {
            tables->pairs[pairSlot(bytes >> 8, bytes & 0xFF)] = unit;
        }
    }
    tables->encoded.fill(kQuestionMark);
    for (const std::uint32_t word : cp932::encodePairs()) {
        tables->encoded[word >> 16] = static_cast<std::uint16_t>(word & 0xFFFF);
    }
    return tables;
}

const Tables& tables() {
    static const std::unique_ptr<const Tables> instance = buildTables();
    return *instance;
}

bool isSurrogatePairAt(QStringView text, qsizetype i) {
    return isHighSurrogate(text[i].unicode()) && i + 1 < text.size() &&
           isLowSurrogate(text[i + 1].unicode());
}

} // namespace

QString decodeCp932(QByteArrayView bytes) {
    const Tables& table = tables();
    QString text(bytes.size(), Qt::Uninitialized); // never more units than bytes
    QChar* out = text.data();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!isLeadByte(byte)) {
            *out++ = QChar(table.singles[byte]);
            ++i;
            continue;
        }
        const unsigned trail = i + 1 < size ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (i + 1 < size && isTrailByte(trail)) {
            *out++ = QChar(table.pairs[pairSlot(byte, trail)]);
            i += 2;
        } else {
            *out++ = QChar(kReplacement);
            ++i;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray encodeCp932(QStringView text) {
    const auto& encoded = tables().encoded;
    QByteArray bytes(cp932ByteLength(text), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSurrogatePairAt(text, i)) {
            *out++ = static_cast<char>(kQuestionMark); // one character outside the code page
            ++i;
            continue;
        }
        const std::uint16_t sequence = encoded[text[i].unicode()];
        if (sequence > 0xFF) {
            *out++ = static_cast<char>(sequence >> 8);
        }
        *out++ = static_cast<char>(sequence & 0xFF);
    }
    return bytes;
}

qsizetype cp932ByteLength(QStringView text) {
    const auto& encoded = tables().encoded;
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    // Branch-free: every unit adds the length of its own sequence (a surrogate adds the 1 of
    // its "?"), and a low surrogate that completes a pair takes back its 1, since the pair
    // writes a single "?".
    qsizetype length = 0;
    char16_t previous = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        length += 1 + static_cast<qsizetype>(encoded[unit] > 0xFF) -
                  (static_cast<qsizetype>(isLowSurrogate(unit)) &
                   static_cast<qsizetype>(isHighSurrogate(previous)));
        previous = unit;
    }
    return length;
}

UnmappableCharacters findUnmappable(QStringView text) {
    const auto& encoded = tables().encoded;
    UnmappableCharacters found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = isSurrogatePairAt(text, i) ? 2 : 1;
        const char16_t unit = text[i].unicode();
        if (width == 2 || (encoded[unit] == kQuestionMark && unit != kQuestionMark)) {
            if (found.count == 0) {
                found.first = text.mid(i, width).toString();
            }
            ++found.count;
        }
        i += width - 1;
    }
    return found;
}

} // namespace harunami
