#include "platform/codec/code_page_932.h"

#include "platform/codec/tables/cp932_tables.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// The bytes that each code unit encodes to (lead * 256 + trail for a pair).
using EncodeTable = std::array<std::uint16_t, 0x10000>;

// Direct indexes over the generated sorted lists, built once on first use.
struct Tables {
    std::array<char16_t, 256> singles;                    // U+FFFD where a byte is a lead byte
    std::array<char16_t, kLeadBytes * kTrailSlots> pairs; // U+FFFD where a pair is undefined
    // For a pair whose character has other forms, the character's place (from 1) among the
    // characters that have several; 0 for every other pair.
    std::array<std::uint16_t, kLeadBytes * kTrailSlots> twins;
    std::size_t twinnedCharacters = 0;
};

std::unique_ptr<const Tables> buildTables() {
    auto tables = std::make_unique<Tables>();
    tables->singles.fill(kReplacement);
    tables->pairs.fill(kReplacement);
    std::vector<std::uint16_t> formCount(0x10000, 0);
    for (const std::uint32_t word : cp932::decodePairs()) {
        const unsigned bytes = word >> 16;
        const auto unit = static_cast<char16_t>(word & 0xFFFF);
        if (bytes <= 0xFF) {
            tables->singles[bytes] = unit;
        } else {
            tables->pairs[pairSlot(bytes >> 8, bytes & 0xFF)] = unit;
        }
        ++formCount[unit];
    }
    tables->twins.fill(0);
    std::vector<std::uint16_t> place(0x10000, 0);
    for (const std::uint32_t word : cp932::decodePairs()) {
        const unsigned bytes = word >> 16;
        const char16_t unit = word & 0xFFFF;
        if (bytes > 0xFF && formCount[unit] > 1) {
            if (place[unit] == 0) {
                place[unit] = static_cast<std::uint16_t>(++tables->twinnedCharacters);
            }
            tables->twins[pairSlot(bytes >> 8, bytes & 0xFF)] = place[unit];
        }
    }
    return tables;
}

const Tables& tables() {
    static const std::unique_ptr<const Tables> instance = buildTables();
    return *instance;
}

// "?" for a code unit with no code-page-932 form, surrogates included. Apart from the decoding
// tables: 128 KiB that an Open, which only decodes, never needs.
std::unique_ptr<const EncodeTable> buildEncodeTable() {
    auto encoded = std::make_unique<EncodeTable>();
    encoded->fill(kQuestionMark);
    for (const std::uint32_t word : cp932::encodePairs()) {
        (*encoded)[word >> 16] = static_cast<std::uint16_t>(word & 0xFFFF);
    }
    return encoded;
}

const EncodeTable& encodeTable() {
    static const std::unique_ptr<const EncodeTable> instance = buildEncodeTable();
    return *instance;
}

bool isSurrogatePairAt(QStringView text, qsizetype i) {
    return isHighSurrogate(text[i].unicode()) && i + 1 < text.size() &&
           isLowSurrogate(text[i + 1].unicode());
}

// Gives the whole pages of [begin, end) back to the system: bytes read that nobody reads again.
// Inside an array that stays allocated, so the allocator's own data around it is untouched.
void releasePages(const char* begin, const char* end) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

// Decodes `bytes`; with kRecordForms, also keeps in `firstForms`, at the place of each
// character that has several forms, the first of them that the bytes use. Without, the loop is
// the plain decoder's, with no lookup added. With `releasing`, the pages read are given back
// every kCp932GivenBackBytes, so that a whole file and its whole text are never resident together.
template <bool kRecordForms>
QString decode(QByteArrayView bytes, [[maybe_unused]] std::uint16_t* firstForms,
               bool releasing = false) {
    const Tables& table = tables();
    QString text(bytes.size(), Qt::Uninitialized); // never more units than bytes
    QChar* out = text.data();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype stretchEnd = releasing ? std::min(size, i + kCp932GivenBackBytes) : size;
        const qsizetype stretchStart = i;
        while (i < stretchEnd) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (!isLeadByte(byte)) {
                *out++ = QChar(table.singles[byte]);
                ++i;
                continue;
            }
            const unsigned trail = i + 1 < size ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            if (i + 1 < size && isTrailByte(trail)) {
                const std::size_t slot = pairSlot(byte, trail);
                *out++ = QChar(table.pairs[slot]);
                if constexpr (kRecordForms) {
                    const std::uint16_t twin = table.twins[slot];
                    if (twin != 0 && firstForms[twin] == 0) {
                        firstForms[twin] = static_cast<std::uint16_t>(byte << 8 | trail);
                    }
                }
                i += 2;
            } else {
                *out++ = QChar(kReplacement);
                ++i;
            }
        }
        if (releasing) {
            releasePages(bytes.data() + stretchStart, bytes.data() + std::min(i, size));
        }
    }
    text.truncate(out - text.constData());
    return text;
}

// Whether `sequence` decodes to `unit` and both it and the form Windows writes are pairs, so
// that writing it keeps the length cp932ByteLength gives.
bool isOwnPairForm(char16_t unit, std::uint16_t sequence) {
    const Tables& table = tables();
    const unsigned lead = sequence >> 8;
    const unsigned trail = sequence & 0xFF;
    return isLeadByte(lead) && isTrailByte(trail) && table.pairs[pairSlot(lead, trail)] == unit &&
           encodeTable()[unit] > 0xFF;
}

QByteArray encodeWith(QStringView text, const EncodeTable& encoded) {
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

QString decodeRecordingForms(QByteArrayView bytes, Cp932Forms& forms, bool releasing) {
    const Tables& table = tables();
    std::vector<std::uint16_t> firstForms(table.twinnedCharacters + 1, 0);
    QString text = decode<true>(bytes, firstForms.data(), releasing);
    forms.clear();
    for (const std::uint16_t sequence : firstForms) {
        if (sequence == 0) {
            continue;
        }
        const char16_t unit = table.pairs[pairSlot(sequence >> 8, sequence & 0xFF)];
        if (encodeTable()[unit] != sequence) {
            forms.emplace(unit, sequence);
        }
    }
    return text;
}

} // namespace

QString decodeCp932(QByteArrayView bytes) {
    return decode<false>(bytes, nullptr);
}

QString decodeCp932(QByteArrayView bytes, Cp932Forms& forms) {
    return decodeRecordingForms(bytes, forms, false);
}

QString decodeCp932(QByteArray&& bytes, Cp932Forms& forms) {
    const QByteArray taken = std::exchange(bytes, QByteArray());
    return decodeRecordingForms(taken, forms, taken.isDetached());
}

QByteArray encodeCp932(QStringView text) {
    return encodeWith(text, encodeTable());
}

QByteArray encodeCp932(QStringView text, const Cp932Forms& forms) {
    if (forms.empty()) {
        return encodeCp932(text);
    }
    auto encoded = std::make_unique<EncodeTable>(encodeTable());
    for (const auto& [unit, sequence] : forms) {
        if (isOwnPairForm(unit, sequence)) {
            (*encoded)[unit] = sequence;
        }
    }
    return encodeWith(text, *encoded);
}

qsizetype cp932ByteLength(QStringView text) {
    const auto& encoded = encodeTable();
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
    const auto& encoded = encodeTable();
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
