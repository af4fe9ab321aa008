#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace harunami {

class Form1;
class RecoveryStore;

// Keeps a recovery copy of the main window's text while no file holds it, so that a crash, a
// kill or a power cut loses nothing: written a moment after typing pauses, and at least every
// so often while it goes on; removed once an Open, Save or Overwrite makes the text match a
// file, once the text is empty, and when the program ends as it means to (the close box, Quit,
// the end of the desktop session). At the next start the copy a run that never closed left is
// offered back.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds pause{2000};    // after the last change
        std::chrono::milliseconds longest{30000}; // after the first change not yet kept
    };

    RecoveryKeeper(Form1& form, RecoveryStore& store, Timing timing);
    RecoveryKeeper(Form1& form, RecoveryStore& store) : RecoveryKeeper(form, store, Timing{}) {}

    // Asks whether to restore the copy that a run which never closed left, if there is one: OK
    // puts its text, file, encoding, selection and title back and keeps it as this run's copy;
    // Cancel removes it. True when it was restored.
    bool offerLeftover();
    // What a pause in typing does: hands the text to the store to be written, if it changed.
    void keepChanges();

private:
    void textChanged();
    void textMatchesFile();
    void programEnds();
    void storeFailed(const QString& reason);

    Form1& form_;
    RecoveryStore& store_;
    QTimer pause_;
    QTimer longest_;
    bool unkept_ = false; // the text changed since the copy was last written or removed
    bool ended_ = false;
    bool failureShown_ = false;
};

} // namespace harunami
