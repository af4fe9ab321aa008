#include "main_window/text_area/whole_text_step.h"

#include <QAbstractUndoItem>
#include <QTextCursor>

#include <utility>

namespace harunami {
namespace {

class EnteredText final : public QAbstractUndoItem {
public:
    EnteredText(QTextDocument& document, QString text, std::function<void(QString&)> write,
                std::function<QString()> read)
        : document_(document), held_(std::move(text)), write_(std::move(write)),
          read_(std::move(read)) {}

    void undo() override {
        if (!entered_) {
            return; // the undo before the first redo (see enterAsPartOfTheStep): nothing is in
        }
        held_ = read_();
        QTextCursor all(&document_);
        all.beginEditBlock(); // inside a block the cursor does not lay out to measure its x
        all.select(QTextCursor::Document);
        all.removeSelectedText();
        all.endEditBlock();
    }
    void redo() override {
        entered_ = true;
        write_(held_);
    }

private:
    QTextDocument& document_;
    QString held_; // undone: the text to put back in
    bool entered_ = false;
    std::function<void(QString&)> write_;
    std::function<QString()> read_;
};

} // namespace

void enterAsPartOfTheStep(QTextDocument& document, QString&& text,
                          std::function<void(QString&)> write, std::function<QString()> read) {
    // Qt records nothing while it undoes or redoes, so the text goes in through Qt's redo of
    // the open step, after an undo of it that puts back only what the block took away.
    document.appendUndoItem(
        new EnteredText(document, std::move(text), std::move(write), std::move(read)));
    document.undo();
    document.redo();
}

} // namespace harunami
