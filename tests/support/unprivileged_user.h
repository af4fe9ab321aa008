#pragma once

#include <unistd.h>

namespace harunami::testing {

// While it lives, the process runs as the unprivileged user "nobody" (65534) when it was root,
// since root writes into any folder whatever its permission bits; any other user stays as it
// is. Real and effective IDs both change, because access() asks for the real one; the saved
// ID stays root's, which lets the destructor go back.
class UnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    UnprivilegedUser() {
        if (geteuid() != 0) {
            return;
        }
        if (setresgid(kNobody, kNobody, 0) != 0) {
            return;
        }
        if (setresuid(kNobody, kNobody, 0) != 0) {
            static_cast<void>(setresgid(0, 0, 0));
            return;
        }
        dropped_ = true;
    }
    ~UnprivilegedUser() {
        if (dropped_) {
            static_cast<void>(setresuid(0, 0, 0));
            static_cast<void>(setresgid(0, 0, 0));
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when root could not become "nobody": the caller cannot test a refusal then.
    bool unprivileged() const { return geteuid() != 0; }

private:
    bool dropped_ = false;
};

} // namespace harunami::testing
