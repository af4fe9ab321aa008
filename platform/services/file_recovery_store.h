#pragma once

#include "platform/services/recovery_store.h"

#include <QString>

#include <memory>

namespace harunami {

// Keeps the recovery copy in `<folder>/<instance>.copy`, beside `<instance>.lock`, which the
// program holds locked (flock) for as long as it runs: the system lets go of the lock when
// the program ends in any way, so a copy whose lock can be taken was left by a program that
// no longer runs. A copy is written to `<instance>.part`, synced to disk and renamed over the
// copy, so that a power cut in the middle leaves the previous copy whole. A copy that cannot
// be read is renamed `<instance>.unreadable`.
class FileRecoveryStore final : public RecoveryStore {
    Q_OBJECT
public:
    explicit FileRecoveryStore(QString folder);
    ~FileRecoveryStore() override;

    // $XDG_STATE_HOME/harunami, else ~/.local/state/harunami.
    static QString defaultFolder();

    void keep(RecoveryCopy copy) override;
    void remove() override;
    void removeNow() override;
    std::optional<RecoveryCopy> takeLeftover() override;
    void adoptLeftover() override;
    void discardLeftover() override;

private:
    struct Writer;
    struct Leftover;
    void releaseLeftover(bool removeCopy);

    QString folder_;
    QString instance_;
    int lockFd_ = -1;
    std::unique_ptr<Leftover> leftover_;
    std::unique_ptr<Writer> writer_;
};

} // namespace harunami
