#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace {
constexpr mode_t ownerOnlyFolderMode = 0700;

// Takes the group's and others' permissions away and leaves the owner's as they are, so a folder
// the user made read-only stays so. chmod() is not limited by the umask.
bool removeOthersAccess(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info { };
    if (::stat(name.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    const mode_t ownerOnly = info.st_mode & (S_IRWXU | S_ISVTX);
    return ownerOnly == (info.st_mode & 07777) || ::chmod(name.constData(), ownerOnly) == 0;
}
} // namespace

bool PrivateFolder::ensure(const QString &path, int *systemError)
{
    const auto failed = [systemError](int error) {
        if (systemError)
            *systemError = error;
        return false;
    };
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The folders above that exist already belong to the user's own layout (the home folder,
    // ~/.config) and keep their modes; the ones made here are ours.
    QStringList missing;
    for (QString each = folder; !QFileInfo::exists(each); each = QFileInfo(each).path())
        missing.prepend(each);
    for (const QString &each : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(each);
        if (::mkdir(name.constData(), ownerOnlyFolderMode) != 0) {
            const int error = errno;
            if (!QFileInfo(each).isDir())
                return failed(error);
        }
        // mkdir() leaves out what the umask removes.
        if (::chmod(name.constData(), ownerOnlyFolderMode) != 0)
            return failed(errno);
    }
    return removeOthersAccess(folder) || failed(errno);
}
