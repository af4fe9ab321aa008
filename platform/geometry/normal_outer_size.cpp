#include "platform/geometry/normal_outer_size.h"

#include "platform/geometry/window_state.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace harunami {

NormalOuterSize::NormalOuterSize(QWidget& window) : QObject(&window), window_(window) {}

void NormalOuterSize::set(QSize outerPixels) {
    apply(outerPixels);
    if (isNormalAndExposed()) {
        normalFrame_ = frame();
        return;
    }
    pending_ = outerPixels;
    window_.winId(); // the window handle reports the exposure
    window_.installEventFilter(this);
    window_.windowHandle()->installEventFilter(this);
}

QSize NormalOuterSize::size() const {
    if (pending_) {
        return *pending_;
    }
    if (windowStateNumber(window_.windowState()) == 0) {
        return window_.frameGeometry().size();
    }
    return window_.normalGeometry().size().grownBy(normalFrame_);
}

bool NormalOuterSize::eventFilter(QObject* watched, QEvent* event) {
    // The handle's exposure comes after the window manager has framed the window; the
    // window's own resize after the window manager has restored it from maximized or
    // minimized.
    const bool exposed = watched == window_.windowHandle() && event->type() == QEvent::Expose;
    const bool resized = watched == &window_ && event->type() == QEvent::Resize;
    if ((exposed || resized) && pending_ && isNormalAndExposed()) {
        const QSize wanted = *pending_;
        stopWatching();
        if (window_.frameGeometry().size() != wanted) {
            apply(wanted);
        }
        normalFrame_ = frame();
    }
    return QObject::eventFilter(watched, event);
}

QMargins NormalOuterSize::frame() const {
    const QRect outer = window_.frameGeometry();
    const QRect inner = window_.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool NormalOuterSize::isNormalAndExposed() const {
    const QWindow* handle = window_.windowHandle();
    return handle != nullptr && handle->isExposed() &&
           windowStateNumber(window_.windowState()) == 0;
}

void NormalOuterSize::apply(QSize outerPixels) {
    // The window keeps at least one pixel of its own; the toolkit may raise that further to
    // what its menu bar needs.
    const QMargins margins = frame();
    window_.resize(std::max(1, outerPixels.width() - margins.left() - margins.right()),
                   std::max(1, outerPixels.height() - margins.top() - margins.bottom()));
    // A hidden window would hand its geometry to the native window only when shown, and on X11
    // that late change loses a minimized state set before: hand it over now.
    if (QWindow* handle = window_.windowHandle(); handle != nullptr && !window_.isVisible()) {
        handle->setGeometry(window_.geometry());
    }
}

void NormalOuterSize::stopWatching() {
    pending_.reset();
    window_.removeEventFilter(this);
    if (QWindow* handle = window_.windowHandle()) {
        handle->removeEventFilter(this);
    }
}

} // namespace harunami
