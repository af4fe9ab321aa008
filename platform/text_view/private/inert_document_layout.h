#pragma once

#include <QAbstractTextDocumentLayout>

namespace harunami {

// A document layout that lays nothing out. A QTextDocument without one makes Qt's rich-text
// layout the first time anyone asks for a layout, and that one lays out the whole document on
// every change; the text view wraps lines itself.
class InertDocumentLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit InertDocumentLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};

} // namespace harunami
