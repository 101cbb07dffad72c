/*
 * Makes file calls fail as a full or broken disk would, in the one way chosen at construction.
 * Each override checks for its own fault, then sets errno and returns -1 as the system call does,
 * or else passes the call on to FileWriteCalls.
 */
#include "tests/support/faultydisk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

const QList<FaultyDisk::Fault> &FaultyDisk::everyFault()
{
    // Kept by hand: a new Fault has to be added here and in nameOf(), or tables of cases pass it
    // by.
    static const QList<Fault> faults { Fault::NoSpaceToCreate, Fault::NoSpaceOnWrite, Fault::NoSpaceOnSync,
                                       Fault::WritesLost, Fault::RenameFails };
    return faults;
}

const char *FaultyDisk::nameOf(Fault fault)
{
    switch (fault) {
    case Fault::NoSpaceToCreate:
        return "no space to create a file";
    case Fault::NoSpaceOnWrite:
        return "no space on write";
    case Fault::NoSpaceOnSync:
        return "no space on sync";
    case Fault::WritesLost:
        return "writes lost";
    case Fault::RenameFails:
        return "rename fails";
    }
    return "";
}

FaultyDisk::FaultyDisk(Fault fault, qint64 room)
    : m_fault(fault)
    , m_room(room)
{
}

int FaultyDisk::open(const char *path, int flags, mode_t mode)
{
    // An open without O_CREAT still works, so existing files stay readable.
    if (m_fault == Fault::NoSpaceToCreate && (flags & O_CREAT)) {
        errno = ENOSPC;
        return -1;
    }
    return FileWriteCalls::open(path, flags, mode);
}

ssize_t FaultyDisk::write(int descriptor, const void *data, size_t size)
{
    // Reports the full size, so neither a short write nor errno gives the loss away.
    if (m_fault == Fault::WritesLost)
        return ssize_t(size);
    if (m_fault != Fault::NoSpaceOnWrite)
        return FileWriteCalls::write(descriptor, data, size);
    if (m_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // Gives a short write before the failure: with room for 10 bytes, a write of 16 takes 10, and
    // the next one fails with ENOSPC.
    const ssize_t written = FileWriteCalls::write(descriptor, data, std::min(size, size_t(m_room)));
    // A failed call returns -1, and subtracting that would add room.
    if (written > 0)
        m_room -= written;
    return written;
}

int FaultyDisk::fsync(int descriptor)
{
    if (m_fault == Fault::NoSpaceOnSync) {
        errno = ENOSPC;
        return -1;
    }
    return FileWriteCalls::fsync(descriptor);
}

int FaultyDisk::rename(const char *from, const char *to)
{
    if (m_fault == Fault::RenameFails) {
        errno = EIO;
        return -1;
    }
    return FileWriteCalls::rename(from, to);
}

// Fails as rename() does, so the fault holds whichever of the two a writer uses.
int FaultyDisk::renameNoReplace(const char *from, const char *to)
{
    if (m_fault == Fault::RenameFails) {
        errno = EIO;
        return -1;
    }
    return FileWriteCalls::renameNoReplace(from, to);
}
