#pragma once

#include <sys/resource.h>

#include <csignal>

namespace harunami::testing {

// While it lives, no regular file of this process may grow past `bytes`: a write beyond fails
// with EFBIG (the signal that would end the process is ignored), as a full disk fails it.
// Keep its scope to the write under test, so that the test's own output is not limited.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

} // namespace harunami::testing
