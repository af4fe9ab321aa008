#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace harunami {

// The text of one paragraph (without its break), read a stretch at a time through
// QTextDocument::characterAt, so that a look in a long paragraph reads only what it looks at.
// A paragraph shorter than kWholeParagraph is copied whole at its first read: that costs less
// than reading it a character at a time (about 20 ns a character). So is a longer one once a
// single read reaches this far, as it does along a word that runs on: in Japanese prose with no
// space a word ends only with the paragraph, and one copy of 10^6 characters takes 0.1 ms.
// Never reads through a QTextCursor, which would measure itself in the paragraph's layout.
class ParagraphText {
public:
    static constexpr int kWholeParagraph = 4096;

    ParagraphText(const QTextDocument& document, const QTextBlock& block)
        : document_(document), block_(block), length_(block.length() - 1) {}

    int start() const { return block_.position(); }
    int length() const { return length_; }

    QChar at(int index) const {
        return whole_.isNull() ? document_.characterAt(block_.position() + index)
                               : whole_.at(index);
    }

    // Characters [from, to).
    QString mid(int from, int to) const {
        if (whole_.isNull() && (length_ < kWholeParagraph || to - from >= kWholeParagraph)) {
            whole_ = block_.text();
        }
        if (!whole_.isNull()) {
            return whole_.mid(from, to - from);
        }
        QString text(to - from, Qt::Uninitialized);
        for (int i = 0; i < text.size(); ++i) {
            text[i] = document_.characterAt(block_.position() + from + i);
        }
        return text;
    }

private:
    const QTextDocument& document_;
    QTextBlock block_;
    int length_;
    mutable QString whole_; // the whole text once read, else null
};

} // namespace harunami
