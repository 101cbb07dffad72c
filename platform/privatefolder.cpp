#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>

namespace {
constexpr mode_t ownerOnlyFolderMode = 0700;

// Takes the group's and others' permissions away and leaves the owner's as they are, so a folder
// the user made read-only stays so. chmod() is not limited by the umask.
bool removeOthersAccess(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info { };
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const mode_t ownerOnly = info.st_mode & (S_IRWXU | S_ISVTX);
    return ownerOnly == (info.st_mode & 07777) || ::chmod(name.constData(), ownerOnly) == 0;
}
} // namespace

bool PrivateFolder::ensure(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The folders above that exist already belong to the user's own layout (the home folder,
    // ~/.config) and keep their modes; the ones made here are ours.
    QStringList missing;
    for (QString each = folder; !QFileInfo::exists(each); each = QFileInfo(each).path())
        missing.prepend(each);
    for (const QString &each : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(each);
        if (::mkdir(name.constData(), ownerOnlyFolderMode) != 0 && !QFileInfo(each).isDir())
            return false;
        // mkdir() leaves out what the umask removes.
        if (::chmod(name.constData(), ownerOnlyFolderMode) != 0)
            return false;
    }
    return removeOthersAccess(folder);
}
