/*
 * Swaps the process-wide umask for the life of an object and reads a path's mode bits.
 */
#include "tests/support/filemodes.h"

#include <QFile>
#include <sys/stat.h>

ScopedUmask::ScopedUmask(mode_t mask)
    : m_previous(::umask(mask))
{
}

ScopedUmask::~ScopedUmask()
{
    ::umask(m_previous);
}

mode_t permissionsOf(const QString &path)
{
    struct stat info { };
    // Any lstat() failure gives 0; the mask drops the file type but keeps setuid, setgid and
    // sticky.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}
