#pragma once

#include <QString>
#include <sys/types.h>

// Sets the process's umask while it lives, so a test sees the modes a user's session would give.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_previous;
};

// The permission bits of a file or folder (0 when it is missing), without following a link.
[[nodiscard]] mode_t permissionsOf(const QString &path);
