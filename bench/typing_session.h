#pragma once

#include "main_window/form1.h"
#include "tests/support/test_services.h"

#include <QString>

#include <functional>

namespace harunami::bench {

// The time one keystroke took: handling the key press and release (the text changes, the
// change notifications run), and until the window has also painted the result, as wall time
// and as the CPU time of the whole program.
struct Keystroke {
    double handlingSeconds = 0;
    double frameSeconds = 0;
    double frameCpuSeconds = 0;
};

// The real main window on fake services, loaded, shown and counting by the exclusion rule,
// typed into the way a writer types.
class TypingSession {
public:
    TypingSession();

    Form1& form() { return form_; }
    testing::TestServices& services() { return services_; }
    void setText(const QString& text);
    void setAutoCount(bool on);
    void placeCursor(int offset);
    Keystroke type(const QString& character);
    Keystroke press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Ctrl+V, with `text` put on the clipboard beforehand.
    Keystroke paste(const QString& text);
    // The window made `pixels` wider (narrower when negative), as a writer drags its edge.
    Keystroke widenWindow(int pixels);
    void backspace();
    void undo();
    // Lets the window handle what the last step posted: layout and painting.
    void settle();

private:
    Keystroke timed(const std::function<void()>& handle);

    testing::TestServices services_;
    Form1 form_;
};

} // namespace harunami::bench
