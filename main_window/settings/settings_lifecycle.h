#pragma once

#include "main_window/settings/settings_keys.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace harunami {

class Form1;
class NormalOuterSize;

// What the main window remembers between runs: restored while it loads, stored while it
// unloads (and when the desktop session ends).
class SettingsLifecycle : public QObject {
    Q_OBJECT
public:
    explicit SettingsLifecycle(Form1& form);

    // After the centring: state, outer size, sheet size, the three check boxes, then the
    // paper-size marks. A stored value that cannot be used gives way to its default or to the
    // nearest usable value; nothing stored stops the window from opening.
    void restore();
    // Writes the seven values in their order, in one write. Values just written are not
    // written again, so the unload after a session's save, or the program's end after the
    // unload, adds nothing.
    void save();

private:
    Form1& form_;
    NormalOuterSize* outerSize_;
    // The outer width and height in twips that restore set the window from; (0, 0) before.
    QSize restoredTwips_;
    std::optional<std::array<QString, kSettingsKeyCount>> written_;
};

} // namespace harunami
