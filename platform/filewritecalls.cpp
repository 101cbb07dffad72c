/*
 * Forwards file operations to the system through an object that can be swapped at run time.
 * current() picks the installed object, or the system's when the pointer is null.
 * ScopedFileWriteCalls sets that pointer and puts the earlier one back, so scopes may nest but
 * must end in reverse order.
 */
#include "platform/filewritecalls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
FileWriteCalls &systemFileWriteCalls()
{
    static FileWriteCalls calls;
    return calls;
}

std::atomic<FileWriteCalls *> installedFileWriteCalls { nullptr };
} // namespace

int FileWriteCalls::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FileWriteCalls::write(int descriptor, const void *data, size_t size)
{
    return ::write(descriptor, data, size);
}

int FileWriteCalls::fsync(int descriptor)
{
    return ::fsync(descriptor);
}

int FileWriteCalls::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FileWriteCalls::renameNoReplace(const char *from, const char *to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means that this kind of rename is not supported here, so the link below is
    // tried. Any other error, such as EEXIST, is the answer.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system that can't rename without replacing (network ones) can still link a second
    // name only where none is.
    if (::link(from, to) != 0)
        return -1;
    ::unlink(from);
    return 0;
}

FileWriteCalls &FileWriteCalls::current()
{
    FileWriteCalls *installed = installedFileWriteCalls.load();
    return installed ? *installed : systemFileWriteCalls();
}

// Keeps only the address of the calls, so they must outlive this scope.
ScopedFileWriteCalls::ScopedFileWriteCalls(FileWriteCalls &calls)
    : m_previous(installedFileWriteCalls.exchange(&calls))
{
}

ScopedFileWriteCalls::~ScopedFileWriteCalls()
{
    installedFileWriteCalls.store(m_previous);
}
