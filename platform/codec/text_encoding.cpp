/*
 * Chooses a file's encoding from its bytes, decodes it, and encodes text back in the same form.
 * decodeText asks decodeAsMarked first, which tries the marks and then a strict UTF-8 scan; when
 * that yields nothing, the whole input goes to decodeCp932. The FileEncoding returned with the
 * text is what encodeText needs to restore the mark and the byte forms. Lone surrogates matter in
 * both directions: they disqualify a file as UTF-16, and for the UTF encodings findUnencodable
 * counts them and encodeText writes them as question marks.
 */
#include "platform/codec/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <optional>

namespace harunami {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";

// Pure ASCII is valid without being multiByte; without a mark it then counts as code page 932.
struct Utf8Scan {
    bool valid = true;
    bool multiByte = false;
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), stopping at the first
// fault: code page 932 text usually fails within its first few bytes.
Utf8Scan scanUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    Utf8Scan scan;
    for (qsizetype i = 0; i < size;) {
        const unsigned lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        unsigned low = 0x80; // the second byte's range
        unsigned high = 0xBF;
        // C0 and C1 could only begin overlong forms and F5 upwards would exceed U+10FFFF, so they
        // fall through to the rejection, as does a stray continuation byte (80 to BF).
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Narrowing the second byte is enough to bar the rest: E0 80 80 would be overlong, ED
            // A0 80 is the surrogate U+D800, and F4 90 80 80 would be U+110000.
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return {false, false};
        }
        // The length test comes first, so p[i + 1] and the later bytes are read only inside the
        // input.
        if (size - i < length || p[i + 1] < low || p[i + 1] > high) {
            return {false, false};
        }
        for (qsizetype k = 2; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return {false, false};
            }
        }
        scan.multiByte = true;
        i += length;
    }
    return scan;
}

// Bytes that scanUtf8 found valid; Qt's own decoder has the last word all the same.
std::optional<QString> decodeUtf8(QByteArrayView bytes) {
    // The mark is already gone: a second one is a character of the text. Stateless, so that a
    // sequence cut short at the end is an error, not the start of more input.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    // Storing into a QString runs the conversion; hasError() says nothing about these bytes before
    // that.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// Looks at both neighbours: in D800 D800 DC00 the first unit is lone, the second and third are a
// pair. Precondition: i is inside `text`.
bool isLoneSurrogateAt(QStringView text, qsizetype i) {
    const QChar unit = text[i];
    if (unit.isHighSurrogate()) {
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    }
    return unit.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

UnmappableCharacters findLoneSurrogates(QStringView text) {
    UnmappableCharacters found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSurrogate() && isLoneSurrogateAt(text, i)) {
            if (found.count == 0) {
                found.first = QString(text[i]);
            }
            ++found.count;
        }
    }
    return found;
}

std::optional<QString> decodeUtf16(QByteArrayView bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    QString text(bytes.size() / 2, Qt::Uninitialized);
    if (bigEndian) {
        qFromBigEndian<char16_t>(bytes.data(), text.size(), text.data());
    } else {
        qFromLittleEndian<char16_t>(bytes.data(), text.size(), text.data());
    }
    // The byte-order conversion accepts any unit, so bad surrogates have to be looked for
    // afterwards.
    if (findLoneSurrogates(text).count != 0) {
        return std::nullopt;
    }
    return text;
}

// The text a UTF encoding can write: every lone surrogate as "?".
QString withLoneSurrogatesReplaced(QStringView text) {
    QString clean = text.toString();
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // Judges by `text`, which keeps its units while the copy changes; the length stays the
        // same, as each lone unit becomes one character.
        if (clean[i].isSurrogate() && isLoneSurrogateAt(text, i)) {
            clean[i] = QLatin1Char('?');
        }
    }
    return clean;
}

QByteArray encodeUtf16(QStringView text, bool bigEndian) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (bigEndian) {
        qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    } else {
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    }
    return bytes;
}

QByteArray bomOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return kUtf8Bom;
    case Encoding::Utf16Le:
        return kUtf16LeBom;
    case Encoding::Utf16Be:
        return kUtf16BeBom;
    case Encoding::Cp932:
        break;
    }
    return {};
}

} // namespace

namespace {

// The text in the encoding the file's marks and bytes say, or none where it must be read as
// code page 932.
std::optional<DecodedText> decodeAsMarked(QByteArrayView bytes) {
    std::optional<QString> text;
    FileEncoding encoding;
    if (bytes.startsWith(kUtf8Bom)) {
        encoding = {Encoding::Utf8, true};
        const QByteArrayView rest = bytes.sliced(3);
        // After a mark, plain ASCII counts as UTF-8 too, so multiByte is not asked here.
        if (scanUtf8(rest).valid) {
            text = decodeUtf8(rest);
        }
    } else if (bytes.startsWith(kUtf16LeBom) || bytes.startsWith(kUtf16BeBom)) {
        const bool bigEndian = bytes.startsWith(kUtf16BeBom);
        encoding = {bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le, true};
        text = decodeUtf16(bytes.sliced(2), bigEndian);
    } else if (const Utf8Scan scan = scanUtf8(bytes); scan.valid && scan.multiByte) {
        encoding = {Encoding::Utf8, false};
        text = decodeUtf8(bytes);
    }
    if (!text) {
        return std::nullopt;
    }
    return DecodedText{std::move(*text), encoding};
}

} // namespace

DecodedText decodeText(QByteArrayView bytes) {
    if (std::optional<DecodedText> marked = decodeAsMarked(bytes)) {
        return std::move(*marked);
    }
    DecodedText decoded;
    // A default FileEncoding is already code page 932 without a mark; only the forms need filling
    // in.
    decoded.text = decodeCp932(bytes, decoded.encoding.cp932Forms);
    return decoded;
}

DecodedText decodeText(QByteArray&& bytes) {
    if (std::optional<DecodedText> marked = decodeAsMarked(bytes)) {
        // The decoded text owns its units, so the file's bytes can go before the return.
        bytes = QByteArray();
        return std::move(*marked);
    }
    DecodedText decoded;
    decoded.text = decodeCp932(std::move(bytes), decoded.encoding.cp932Forms);
    return decoded;
}

QByteArray encodeText(QStringView text, const FileEncoding& encoding) {
    if (encoding.encoding == Encoding::Cp932) {
        return encodeCp932(text, encoding.cp932Forms);
    }
    // Declared out here because `text` may become a view of it and is read until the end.
    QString replaced;
    if (findLoneSurrogates(text).count != 0) {
        replaced = withLoneSurrogatesReplaced(text);
        text = replaced;
    }
    QByteArray bytes = encoding.bom ? bomOf(encoding.encoding) : QByteArray();
    if (encoding.encoding == Encoding::Utf8) {
        bytes += QStringEncoder(QStringConverter::Utf8).encode(text);
    } else {
        bytes += encodeUtf16(text, encoding.encoding == Encoding::Utf16Be);
    }
    return bytes;
}

UnmappableCharacters findUnencodable(QStringView text, Encoding encoding) {
    return encoding == Encoding::Cp932 ? findUnmappable(text) : findLoneSurrogates(text);
}

} // namespace harunami
