/*
 * Answers each layout query with a fixed or empty value and ignores document changes, so an edit
 * costs no layout work here.
 */
#include "platform/text_view/private/inert_document_layout.h"

namespace harunami {

InertDocumentLayout::InertDocumentLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document) {}

void InertDocumentLayout::draw(QPainter*, const PaintContext&) {}

// In Qt's layout interface, -1 means that no text position lies at the point.
int InertDocumentLayout::hitTest(const QPointF&, Qt::HitTestAccuracy) const {
    return -1;
}

int InertDocumentLayout::pageCount() const {
    return 1;
}

QSizeF InertDocumentLayout::documentSize() const {
    return {};
}

QRectF InertDocumentLayout::frameBoundingRect(QTextFrame*) const {
    return {};
}

QRectF InertDocumentLayout::blockBoundingRect(const QTextBlock&) const {
    return {};
}

void InertDocumentLayout::documentChanged(int, int, int) {}

} // namespace harunami
