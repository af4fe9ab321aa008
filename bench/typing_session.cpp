/*
 * Drives the main window through Qt events and times the result. The constructor loads, shows and
 * focuses the window before anything is typed. Typing, key presses and resizing run through one
 * timing helper, and pasting reaches it as Ctrl+V. setText, placeCursor, backspace and undo drain
 * the event loop before returning, so their pending layout and painting are not charged to the
 * next timed step.
 */
#include "bench/typing_session.h"

#include "bench/stopwatch.h"
#include "main_window/text_area/text_area.h"
#include "platform/widgets/check_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace harunami::bench {

TypingSession::TypingSession() : form_(services_.services()) {
    form_.load();
    form_.show();
    form_.activateWindow();
    form_.RichTextBox1().setFocus();
    form_.chkKai().setValue(CheckValue::Checked);
    settle();
}

void TypingSession::setText(const QString& text) {
    form_.RichTextBox1().setText(text);
    settle();
}

void TypingSession::setAutoCount(bool on) {
    form_.chkAuto().setValue(on ? CheckValue::Checked : CheckValue::Unchecked);
}

void TypingSession::placeCursor(int offset) {
    form_.RichTextBox1().setSelection(offset, 0);
    settle();
}

Keystroke TypingSession::timed(const std::function<void()>& handle) {
    Keystroke keystroke;
    // The timers nest, so each figure includes the one inside it: 2 ms of handling and 5 ms of
    // settling give a frame of 7 ms.
    keystroke.frameCpuSeconds = cpuSecondsFor([&] {
        keystroke.frameSeconds = secondsFor([&] {
            keystroke.handlingSeconds = secondsFor(handle);
            settle();
        });
    });
    return keystroke;
}

Keystroke TypingSession::type(const QString& character) {
    return timed([&] {
        QTest::sendKeyEvent(QTest::Click, &form_.RichTextBox1(), Qt::Key_unknown, character,
                            Qt::NoModifier);
    });
}

Keystroke TypingSession::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return timed([&] { QTest::keyClick(&form_.RichTextBox1(), key, modifiers); });
}

Keystroke TypingSession::paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    // Clipboard notifications are handled here, outside the timing that press starts.
    settle();
    return press(Qt::Key_V, Qt::ControlModifier);
}

Keystroke TypingSession::widenWindow(int pixels) {
    return timed([&] { form_.resize(form_.width() + pixels, form_.height()); });
}

void TypingSession::backspace() {
    QTest::keyClick(&form_.RichTextBox1(), Qt::Key_Backspace);
    settle();
}

void TypingSession::undo() {
    form_.RichTextBox1().undo();
    settle();
}

void TypingSession::settle() {
    QApplication::processEvents();
}

} // namespace harunami::bench
