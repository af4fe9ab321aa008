#include "platform/text_view/private/idle_wrapping.h"

#include "platform/text_view/private/line_table.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextDocument>
#include <QTimerEvent>

namespace harunami {
namespace {

// How long the writer leaves the view alone before wrapping begins.
constexpr int kPauseMilliseconds = 2000;
// How long one slice may take, so that an event waits at most that long behind it.
constexpr qint64 kSliceNanoseconds = 3'000'000;
// The lines of a long paragraph wrapped at a time.
constexpr int kLinesAtATime = 16;

} // namespace

IdleWrapping::IdleWrapping(QWidget& view, const QTextDocument& document, const LineTable& lines,
                           std::function<QTextBlock()> topBlock)
    : QObject(&view), lines_(lines), topBlock_(std::move(topBlock)) {
    view.installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&view)) {
        area->viewport()->installEventFilter(this);
    }
    connect(&document, &QTextDocument::contentsChange, this, [this] { postpone(); });
}

bool IdleWrapping::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Resize:
    case QEvent::FontChange:
        postpone();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void IdleWrapping::postpone() {
    slices_.stop();
    pause_.start(kPauseMilliseconds, this);
}

void IdleWrapping::timerEvent(QTimerEvent* event) {
    if (event->timerId() == pause_.timerId()) {
        pause_.stop();
        const QTextBlock top = topBlock_();
        top_ = top.blockNumber();
        below_ = top_;
        above_ = top_ - 1;
        nextBelow_ = top;
        nextAbove_ = top.previous();
        slices_.start(0, this);
    } else if (event->timerId() == slices_.timerId()) {
        if (!wrapASlice()) {
            slices_.stop(); // an idle program does nothing from here on
        }
    } else {
        QObject::timerEvent(event);
    }
}

bool IdleWrapping::wrapASlice() {
    QElapsedTimer slice;
    slice.start();
    while (slice.nsecsElapsed() < kSliceNanoseconds) {
        const bool belowLeft = nextBelow_.isValid();
        const bool aboveLeft = nextAbove_.isValid();
        if (!belowLeft && !aboveLeft) {
            return false;
        }
        // The nearer side first, below on a tie: that is where the writer reads on.
        if (belowLeft && (!aboveLeft || below_ - top_ <= top_ - above_)) {
            if (lines_.wrapOn(nextBelow_, kLinesAtATime)) {
                nextBelow_ = nextBelow_.next();
                ++below_;
            }
        } else if (lines_.wrapOn(nextAbove_, kLinesAtATime)) {
            nextAbove_ = nextAbove_.previous();
            --above_;
        }
    }
    return true;
}

} // namespace harunami
