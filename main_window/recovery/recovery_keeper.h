#pragma once

#include <QObject>
#include <QString>
#include <QTextBlock>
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
//
// The text is read a few milliseconds at a time between the window's other events, so that a
// key never waits for a whole novel to be read; a change in the middle starts the reading
// again from the start.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::milliseconds pause{2000};    // after the last change
        std::chrono::milliseconds longest{30000}; // after the first change not yet kept
        // How long one slice of reading the text may keep the window from its other events;
        // a slice reads at least one line.
        std::chrono::nanoseconds slice{3'000'000};
    };

    RecoveryKeeper(Form1& form, RecoveryStore& store, Timing timing);
    RecoveryKeeper(Form1& form, RecoveryStore& store) : RecoveryKeeper(form, store, Timing{}) {}

    // Asks whether to restore the copy that a run which never closed left, if there is one: OK
    // puts its text, file, encoding, selection and title back and keeps it as this run's copy;
    // Cancel removes it. True when it was restored.
    bool offerLeftover();
    // What a pause in typing does: starts reading the text, to be handed to the store once read
    // whole, if it changed since the last copy.
    void keepChanges();
    bool reading() const { return next_.isValid(); }

private:
    void textChanged();
    void textMatchesFile();
    void readSlice();
    void stopReading();
    void programEnds();
    void storeFailed(const QString& reason);

    Form1& form_;
    RecoveryStore& store_;
    QTimer pause_;
    QTimer longest_;
    QTimer slice_;
    std::chrono::nanoseconds sliceLength_;
    QString read_;        // the text read so far, up to the line before `next_`
    QTextBlock next_;     // the next line to read; invalid when no reading goes on
    bool unkept_ = false; // the text changed since the copy was last written or removed
    bool ended_ = false;
    bool failureShown_ = false;
};

} // namespace harunami
