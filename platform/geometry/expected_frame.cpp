/*
 * Asks an X11 window manager how wide a frame it will put around a window, and returns that as
 * margins in logical pixels. expectedFrame gets the connection from Qt; askWindowManager checks
 * that the request is supported, sends it to the root window and polls the window's property until
 * four values appear or the wait runs out. The calling thread blocks meanwhile. Without xcb,
 * without X11 or without an answer the margins are zero.
 */
#include "platform/geometry/expected_frame.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef HARUNAMI_WITH_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#endif

namespace harunami {

#ifdef HARUNAMI_WITH_XCB
namespace {

// A window manager answers at once; one that has gone away leaves its properties behind and
// never answers, so the wait is bounded.
constexpr auto kAnswerWait = std::chrono::milliseconds(300);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands over replies allocated with malloc, to be freed by the caller; a null reply gives an
// empty pointer, which the callers test.
template <typename Reply> XcbReply<Reply> owned(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property; empty when it has none.
std::vector<quint32> values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type, quint32 count) {
    // `count` is in 32-bit units, whereas the value length below is in bytes: 16 bytes are 4
    // values. An absent property has format 0 and so gives an empty list.
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* first = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto reply =
        owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Left, right, top and bottom, as _NET_FRAME_EXTENTS holds them; empty without an answer.
std::vector<quint32> askWindowManager(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = rootOf(connection, window);
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<quint32> supported =
        values(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (root == XCB_WINDOW_NONE ||
        std::find(supported.begin(), supported.end(), request) == supported.end()) {
        return {}; // no window manager, or one that cannot tell
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < deadline) {
        // The answer comes as a property of the window, not as a reply, hence the polling; a
        // property already set is taken at the first pass.
        std::vector<quint32> frame = values(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            return frame;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return {};
}

} // namespace
#endif

QMargins expectedFrame(QWidget& window) {
#ifdef HARUNAMI_WITH_XCB
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return {}; // offscreen, Wayland
    }
    // winId() creates the native window if there is none yet, so a window not yet shown can be
    // asked about.
    const std::vector<quint32> frame =
        askWindowManager(x11->connection(), static_cast<xcb_window_t>(window.winId()));
    if (frame.empty()) {
        return {};
    }
    // X11 counts device pixels.
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](quint32 pixels) { return int(std::lround(pixels / ratio)); };
    // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
    // bottom: {2, 4, 60, 8} at a ratio of 2 becomes (1, 30, 2, 4).
    return {logical(frame[0]), logical(frame[2]), logical(frame[1]), logical(frame[3])};
#else
    Q_UNUSED(window);
    return {};
#endif
}

} // namespace harunami
