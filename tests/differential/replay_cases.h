#pragma once

namespace harunami::differential {

// Divergences of the view from Qt's editor, each a scenario in the format of scenario.h. A row
// whose `knownFault` is not empty shows a fault not yet mended, named there, and is expected to
// fail; once the fault is mended, empty it so that the row must pass.
struct ReplayCase {
    const char* name;
    const char* scenario;
    const char* knownFault;
};

inline constexpr ReplayCase kReplayCases[] = {
    {"undo: typing over a selection is its own step",
     R"row(IPAPGothic,10.5,400x300|日本語の文章|key Ctrl+A;type abc;key Ctrl+Z)row",
     "typing joins the undo step of the edit before it"},
};

} // namespace harunami::differential
