/*
 * Turns a RecoveryCopy into the bytes of a file and back. Encoding gathers the fields into one
 * payload, then writes the magic line, the version, the payload and its digest; decoding takes
 * these in the same order and stops at the first that does not fit, so the fields are parsed only
 * once the digest has matched. payloadOf() and copyFrom() mirror each other field by field, in
 * order and integer width, and a change to one needs the same change in the other.
 */
#include "platform/services/recovery_format.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace harunami {
namespace {

// The first line names the format; the number after it is its version.
constexpr QByteArrayView kMagic = "harunami recovery copy\n";
constexpr quint32 kVersion = 1;
// Pinned on every stream here, since QDataStream's encoding of Qt types can depend on its version.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

QByteArray digestOf(QByteArrayView payload) {
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

bool knownEncoding(qint32 value) {
    return value >= qint32(Encoding::Cp932) && value <= qint32(Encoding::Utf16Be);
}

QByteArray payloadOf(const RecoveryCopy& copy) {
    QByteArray payload;
    // Two bytes for each UTF-16 unit of the text, and some room for the other fields.
    payload.reserve(copy.text.size() * 2 + 1024);
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << copy.title << copy.filePath << qint32(copy.encoding.encoding) << copy.encoding.bom
        << quint32(copy.encoding.cp932Forms.size());
    for (const auto& [character, form] : copy.encoding.cp932Forms) {
        out << quint16(character) << quint16(form);
    }
    out << copy.anchor << copy.caret << copy.text;
    return payload;
}

std::optional<RecoveryCopy> copyFrom(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    RecoveryCopy copy;
    qint32 encoding = 0;
    quint32 formCount = 0;
    in >> copy.title >> copy.filePath >> encoding >> copy.encoding.bom >> formCount;
    // Each form takes two quint16, 4 bytes, so a 400-byte payload can hold at most 100: a larger
    // count is refused before the loop runs on it.
    if (in.status() != QDataStream::Ok || !knownEncoding(encoding) ||
        formCount > quint32(payload.size()) / 4) {
        return std::nullopt;
    }
    copy.encoding.encoding = Encoding(encoding);
    for (quint32 i = 0; i < formCount; ++i) {
        quint16 character = 0;
        quint16 form = 0;
        in >> character >> form;
        copy.encoding.cp932Forms[char16_t(character)] = form;
    }
    in >> copy.anchor >> copy.caret >> copy.text;
    // A failed read leaves the stream's status set, so one check here covers the whole loop too;
    // bytes left over also refuse the payload.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        return std::nullopt;
    }
    return copy;
}

} // namespace

QByteArray encodeRecoveryCopy(const RecoveryCopy& copy) {
    const QByteArray payload = payloadOf(copy);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // Raw, without the length that << puts before a QByteArray, so that the file begins with the
    // magic itself.
    out.writeRawData(kMagic.data(), int(kMagic.size()));
    out << kVersion << payload << digestOf(payload);
    return bytes;
}

RecoveryRead decodeRecoveryCopy(QByteArrayView bytes) {
    if (!bytes.startsWith(kMagic)) {
        return {std::nullopt, QStringLiteral("not a recovery copy")};
    }
    QDataStream in(bytes.sliced(kMagic.size()).toByteArray());
    in.setVersion(kStreamVersion);
    quint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok) {
        return {std::nullopt, QStringLiteral("cut short")};
    }
    // Checked before anything further is read, as another version may lay out the rest
    // differently.
    if (version != kVersion) {
        return {std::nullopt, QStringLiteral("format version %1").arg(version)};
    }
    QByteArray payload;
    QByteArray digest;
    in >> payload >> digest;
    if (in.status() != QDataStream::Ok) {
        return {std::nullopt, QStringLiteral("cut short")};
    }
    if (!in.atEnd() || digest != digestOf(payload)) {
        return {std::nullopt, QStringLiteral("damaged")};
    }
    std::optional<RecoveryCopy> copy = copyFrom(payload);
    if (!copy) {
        return {std::nullopt, QStringLiteral("damaged")};
    }
    return {std::move(copy), {}};
}

} // namespace harunami
