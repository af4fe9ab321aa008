#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

#include <optional>

class QWidget;

namespace harunami {

// The outer size (frame, title bar and menu bar included) that a top-level window has in its
// normal state, in pixels, as the window manager reports the frame. Without a window manager
// the outer size is the window's own size.
//
// A window manager frames a window only once it is mapped, so a size set before the window is
// first shown is set again at the window's first exposure in normal state, when the frame is
// known; until then that size is what `size()` reports. A window that starts maximized or
// minimized thus returns to the size that was set when it is first restored.
class NormalOuterSize final : public QObject {
public:
    explicit NormalOuterSize(QWidget& window);

    // `outerPixels` is at least one pixel each way, the least a window keeps: a window that
    // ends before it shows in normal state reports this size.
    void set(QSize outerPixels);
    QSize size() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frame() const;
    bool isNormalAndExposed() const;
    void apply(QSize outerPixels);
    void stopWatching();

    QWidget& window_;
    std::optional<QSize> pending_;
    QMargins normalFrame_; // the frame as last seen in normal state
};

} // namespace harunami
