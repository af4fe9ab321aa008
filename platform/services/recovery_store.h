#pragma once

#include "platform/services/recovery_copy.h"

#include <QObject>
#include <QString>

#include <optional>

namespace harunami {

// Where the running program keeps a recovery copy of a text that no file holds, so that a
// crash, a kill or a power cut does not lose it, and where a start finds the copy that a run
// which never closed left behind. Each running program keeps a copy of its own.
class RecoveryStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecoveryStore() override = default;

    // Makes `copy` this program's recovery copy, written in the background, whole or not at
    // all: until it is written the previous one stands. A later keep replaces one not yet
    // written.
    virtual void keep(RecoveryCopy copy) = 0;
    // This program keeps no copy any more; in the background.
    virtual void remove() = 0;
    // The same, finished before it returns: for the end of the program.
    virtual void removeNow() = 0;

    // The newest copy left by a program that is no longer running, held for this program until
    // adoptLeftover() or discardLeftover(); a copy that cannot be read is set aside under a
    // name that says so and never offered. Empty when there is none.
    virtual std::optional<RecoveryCopy> takeLeftover() = 0;
    // The copy taken becomes this program's own copy.
    virtual void adoptLeftover() = 0;
    // The copy taken is removed.
    virtual void discardLeftover() = 0;

signals:
    // A copy could not be written or removed; `reason` in the system's words.
    void failed(const QString& reason);
};

} // namespace harunami
