#pragma once

class QCoreApplication;

namespace harunami {

// Shows Qt's own texts (the buttons and labels of the file and font dialogs, the message
// boxes' standard texts) in Japanese, like the rest of the program.
void installJapaneseQtTranslations(QCoreApplication& application);

} // namespace harunami
