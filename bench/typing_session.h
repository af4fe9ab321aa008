#pragma once

#include "main_window/form1.h"
#include "tests/support/test_services.h"

#include <QString>

namespace harunami::bench {

// The time one keystroke took: handling the key press and release (the text changes, the
// change notifications run), and until the window has also painted the result.
struct Keystroke {
    double handlingSeconds = 0;
    double frameSeconds = 0;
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
    void backspace();
    // Lets the window handle what the last step posted: layout and painting.
    void settle();

private:
    testing::TestServices services_;
    Form1 form_;
};

} // namespace harunami::bench
