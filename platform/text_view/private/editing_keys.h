#pragma once

class QKeyEvent;

namespace harunami {

// Whether an editor takes the key before the window's shortcuts see it, as Qt's editors do:
// plain and shifted keys, and the editing and selecting shortcuts.
bool takesShortcut(const QKeyEvent& event);

// Whether a key's text is something to type, as Qt's editors decide it: Ctrl and Ctrl+Shift
// type nothing, AltGr does; formatting marks, private-use characters and pairs type.
bool typesText(const QKeyEvent& event);

} // namespace harunami
