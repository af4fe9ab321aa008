#pragma once

namespace harunami {

class MessageBoxes;
class Beeper;
class PointerControl;
class Clipboard;
class FileDialogs;
class FontDialog;
class SettingsStore;
class TextFiles;

// Everything of the outside world that the windows reach. The program hands them the real
// services; tests hand them fakes.
struct Services {
    MessageBoxes& messages;
    Beeper& beeper;
    PointerControl& pointer;
    Clipboard& clipboard;
    FileDialogs& fileDialogs;
    FontDialog& fontDialog;
    SettingsStore& settings;
    TextFiles& textFiles;
};

} // namespace harunami
