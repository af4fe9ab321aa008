#include "platform/codec/mime_text.h"

#include <QMimeData>
#include <QStringDecoder>

namespace harunami {
namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8PlainText = QStringLiteral("text/plain;charset=utf-8");

QString utf8KeepingLeadingFeff(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

QMimeData* plainTextMimeData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(kUtf8PlainText, text.toUtf8());
    return data;
}

bool hasPlainText(const QMimeData& data) {
    return data.hasFormat(kUtf8PlainText) || data.hasFormat(kPlainText);
}

QString plainTextOf(const QMimeData& data) {
    // On X11 text/plain arrives already decoded (and cut); the charset form, where the owner
    // offers it, arrives as the owner's bytes.
    for (const QString& format : {kUtf8PlainText, kPlainText}) {
        if (data.hasFormat(format)) {
            return utf8KeepingLeadingFeff(data.data(format));
        }
    }
    return {};
}

} // namespace harunami
