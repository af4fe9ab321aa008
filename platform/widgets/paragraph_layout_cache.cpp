#include "platform/widgets/paragraph_layout_cache.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace harunami {

void keepLayoutDataOfLongParagraphs(QTextDocument& document) {
    // contentsChange comes before the document layout wraps the changed paragraphs, so the
    // data of this very wrapping is kept. A direct connection is what makes it come first.
    QObject::connect(
        &document, &QTextDocument::contentsChange, &document,
        [&document](int from, int, int added) {
            const QTextBlock last = document.findBlock(from + added);
            for (QTextBlock block = document.findBlock(from); block.isValid();
                 block = block.next()) {
                if (block.length() >= kLongParagraphLength) {
                    block.layout()->setCacheEnabled(true);
                }
                if (block == last) {
                    break;
                }
            }
        },
        Qt::DirectConnection);
}

} // namespace harunami
