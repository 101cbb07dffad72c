#pragma once

#include <sys/types.h>

// The system calls through which files are written whole (AtomicFile). Tests put in their own to
// make a disk fill up or fail at a chosen step; everywhere else the system's are used.
class FileWriteCalls {
public:
    FileWriteCalls() = default;
    virtual ~FileWriteCalls() = default;
    FileWriteCalls(const FileWriteCalls &) = delete;
    FileWriteCalls &operator=(const FileWriteCalls &) = delete;

    // Each returns what its system call returns and sets errno the same way.
    [[nodiscard]] virtual int open(const char *path, int flags, mode_t mode);
    [[nodiscard]] virtual ssize_t write(int descriptor, const void *data, size_t size);
    [[nodiscard]] virtual int fsync(int descriptor);
    [[nodiscard]] virtual int rename(const char *from, const char *to);
    // A rename that fails with EEXIST, and moves nothing, when the target is there already.
    [[nodiscard]] virtual int renameNoReplace(const char *from, const char *to);

    // The calls in use: the system's unless a ScopedFileWriteCalls put others in place.
    [[nodiscard]] static FileWriteCalls &current();
};

// Puts other calls in place of the current ones while it lives.
class ScopedFileWriteCalls {
public:
    explicit ScopedFileWriteCalls(FileWriteCalls &calls);
    ~ScopedFileWriteCalls();
    ScopedFileWriteCalls(const ScopedFileWriteCalls &) = delete;
    ScopedFileWriteCalls &operator=(const ScopedFileWriteCalls &) = delete;

private:
    FileWriteCalls *m_previous;
};
