#pragma once

namespace harunami {

class Form1;

// Creates the command classes of the main window and connects them to its controls.
void connectCommands(Form1& form);

} // namespace harunami
