#pragma once

#include "platform/services/qt_text_files.h"
#include "tests/support/fake_services.h"

namespace harunami::testing {

// One of every service for a window under test: fakes for everything that would block or
// touch the desktop, real files (tests point them into a QTemporaryDir).
struct TestServices {
    FakeMessageBoxes messages;
    FakeBeeper beeper;
    FakePointer pointer;
    FakeClipboard clipboard;
    FakeFileDialogs fileDialogs;
    FakeFontDialog fontDialog;
    FakeSettingsStore settings;
    SettingsStore* settingsStore = &settings; // tests of the real store point it elsewhere
    QtTextFiles realTextFiles;
    TextFiles* textFiles = &realTextFiles;

    Services services() {
        return {messages,    beeper,     pointer,        clipboard,
                fileDialogs, fontDialog, *settingsStore, *textFiles};
    }
};

} // namespace harunami::testing
