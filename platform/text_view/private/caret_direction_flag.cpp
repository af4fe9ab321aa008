#include "platform/text_view/private/caret_direction_flag.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <climits>
#include <optional>

namespace harunami {

namespace {

// A paint device that draws nothing and keeps the first rectangle filled on it: the caret's,
// measured by the very call that draws it, since its top depends on the font of the item the
// caret follows. At a device pixel ratio of 1 it keeps the rectangle in the caller's units.
class FillRecorder final : public QPaintDevice, private QPaintEngine {
public:
    std::optional<QRectF> filled;

    QPaintEngine* paintEngine() const override {
        return const_cast<QPaintEngine*>(static_cast<const QPaintEngine*>(this));
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        default:
            return INT_MAX / 2; // any place a caret may be drawn at is inside
        }
    }

private:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawRects(const QRectF* rects, int count) override {
        if (count > 0 && !filled) {
            filled = rects[0];
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }
};

} // namespace

bool startsBidi(QChar c) {
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool runsBidi(QStringView text, bool rightToLeft) {
    if (rightToLeft) {
        return true;
    }
    for (const QChar c : text) {
        // Below U+0590, and from U+3000 (kana, CJK) to the surrogates, no character is
        // right-to-left, Arabic-numbered or explicit: a Japanese text is read without looking
        // each character's direction up.
        if (c.unicode() < 0x590 || (c.unicode() >= 0x3000 && c.unicode() < 0xD800)) {
            continue;
        }
        if (startsBidi(c)) {
            return true;
        }
    }
    return false;
}

void drawCaretDirectionFlag(QPainter& painter, const QTextLayout& layout, const QPointF& offset,
                            int caret, int width) {
    FillRecorder recorder;
    {
        QPainter measuring(&recorder);
        layout.drawCursor(&measuring, offset, caret, width);
    }
    if (!recorder.filled) {
        return;
    }
    // Qt's flag: two strokes from the caret's top, 4 px tall, meeting 2 px to its right.
    constexpr qreal extent = 4;
    const QPointF top = recorder.filled->topLeft();
    const QPointF tip = top + QPointF(extent / 2, extent / 2);
    painter.drawLine(QLineF(top, tip));
    painter.drawLine(QLineF(top + QPointF(0, extent), tip));
}

} // namespace harunami
