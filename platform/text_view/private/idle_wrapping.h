#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QTextBlock>

#include <functional>

class QTextDocument;
class QWidget;

namespace harunami {

class LineTable;

// Wraps what the view does not show while the writer pauses, in slices of a few milliseconds,
// the paragraphs nearest the view first, so that every paragraph's line count, and with them
// the scroll bar, become what Qt's editor finds once it has laid everything out, without anyone
// waiting for it. Any input, resize, font change or change of the text puts it off until the
// next pause, to start again from the view; once everything is wrapped it stops.
class IdleWrapping : public QObject {
public:
    // `topBlock` tells the paragraph at the top of the view.
    IdleWrapping(QWidget& view, const QTextDocument& document, const LineTable& lines,
                 std::function<QTextBlock()> topBlock);

    // Whether some paragraph may still be waiting to be wrapped.
    bool isWrapping() const { return pause_.isActive() || slices_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void postpone();
    // One slice; false once nothing is left to wrap.
    bool wrapASlice();

    const LineTable& lines_;
    std::function<QTextBlock()> topBlock_;
    QBasicTimer pause_;
    QBasicTimer slices_;
    // The blocks next to be wrapped below and above the view, and their numbers: everything
    // between them is wrapped. Good while slices run, since a change of the text stops them.
    QTextBlock nextBelow_;
    QTextBlock nextAbove_;
    int top_ = 0;
    int below_ = 0;
    int above_ = -1;
};

} // namespace harunami
