#include "platform/atomicfile.h"

#include "platform/clock.h"
#include "platform/filewritecalls.h"
#include "platform/log.h"
#include "platform/writejournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr int temporaryNameAttempts = 16;
constexpr mode_t ownerOnlyFileMode = 0600;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A new file beside the target under a hidden, unused name; closed and removed when it goes
// unless it was moved into place.
class AtomicFileTemporary {
public:
    AtomicFileTemporary(const QString &target, WriteJournal *journal)
        : m_target(target)
        , m_journal(journal)
    {
    }
    ~AtomicFileTemporary()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_path.isEmpty() && !m_moved)
            ::unlink(QFile::encodeName(m_path).constData());
        if (m_journal && !m_path.isEmpty())
            m_journal->remove(m_path);
    }
    AtomicFileTemporary(const AtomicFileTemporary &) = delete;
    AtomicFileTemporary &operator=(const AtomicFileTemporary &) = delete;

    // False with errno set when no temporary could be made.
    [[nodiscard]] bool create(FileWriteCalls &calls, mode_t mode)
    {
        const QFileInfo target(m_target);
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
            // removeStaleTemporaries knows the temporaries by this form.
            const QString name =
                u".%1.%2.tmp"_s.arg(target.fileName(), QString::number(QRandomGenerator::global()->generate(), 16));
            const QString path = target.dir().filePath(name);
            listInJournal(path);
            const int descriptor =
                calls.open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (descriptor >= 0) {
                m_descriptor = descriptor;
                m_path = path;
                return true;
            }
            const int error = errno;
            if (m_journal)
                m_journal->remove(path);
            errno = error;
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    // False with errno set when closing reported an error that the sync did not.
    [[nodiscard]] bool close()
    {
        const int descriptor = std::exchange(m_descriptor, -1);
        return ::close(descriptor) == 0;
    }
    void setMoved() { m_moved = true; }
    [[nodiscard]] int descriptor() const { return m_descriptor; }
    [[nodiscard]] const QString &path() const { return m_path; }

private:
    // Before the temporary exists, so a kill can't leave one unlisted. A journal that can't be
    // written costs only the cleanup after a kill: the write itself goes on (an export is often
    // the way out of a full data disk).
    void listInJournal(const QString &path)
    {
        if (!m_journal)
            return;
        if (const FileWriteStatus listed = m_journal->add(path); !listed.isOk()) {
            qCWarning(lcApp).noquote() << "writing without listing the temporary:" << listed.error();
            m_journal = nullptr;
        }
    }

    QString m_target;
    WriteJournal *m_journal;
    QString m_path;
    int m_descriptor = -1;
    bool m_moved = false;
};

// Writes every byte; false with errno set on the first failed or empty write.
bool writeAllBytes(FileWriteCalls &calls, int descriptor, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = calls.write(descriptor, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// The rename is already done when this runs, so a failure only risks the rename being lost in a
// power cut: it is logged, not returned.
void syncFolderOf(FileWriteCalls &calls, const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || calls.fsync(descriptor) != 0)
        qCWarning(lcApp).noquote() << "could not sync the folder of" << path << ":" << systemReason(errno);
    if (descriptor >= 0)
        ::close(descriptor);
}

enum class Existing { Replace, Keep };

// 0 when the file was renamed to the target, else the error number (EEXIST when a target that
// was to be kept is there).
int renameIntoPlace(FileWriteCalls &calls, const QString &complete, const QString &target,
                    Existing existing = Existing::Replace)
{
    const QByteArray from = QFile::encodeName(complete);
    const QByteArray to = QFile::encodeName(target);
    const int renamed = existing == Existing::Replace ? calls.rename(from.constData(), to.constData())
                                                      : calls.renameNoReplace(from.constData(), to.constData());
    if (renamed != 0)
        return errno;
    syncFolderOf(calls, target);
    return 0;
}

bool somethingAt(const QString &path)
{
    struct stat found { };
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0;
}

FileWriteStatus writeWhole(const QString &path, QByteArrayView bytes, AtomicFile::Access access, WriteJournal *journal,
                           Existing existing)
{
    const auto failed = [&path](const QString &reason) {
        return FileWriteStatus::failure(u"%1 could not be written: %2"_s.arg(path, reason));
    };
    if (existing == Existing::Keep && somethingAt(path))
        return FileWriteStatus::fileExists(path);
    FileWriteCalls &calls = FileWriteCalls::current();
    // An owner-only file is 0600 whatever the umask; a shared one keeps the mode it had.
    std::optional<mode_t> mode;
    if (access == AtomicFile::Access::OwnerOnly)
        mode = ownerOnlyFileMode;
    else if (struct stat before {}; ::stat(QFile::encodeName(path).constData(), &before) == 0)
        mode = before.st_mode & 07777;

    AtomicFileTemporary temporary(path, journal);
    if (!temporary.create(calls, mode.value_or(0666)))
        return failed(systemReason(errno));
    if (mode && ::fchmod(temporary.descriptor(), *mode) != 0)
        return failed(systemReason(errno));
    if (!writeAllBytes(calls, temporary.descriptor(), bytes) || calls.fsync(temporary.descriptor()) != 0)
        return failed(systemReason(errno));
    // Some file systems accept writes they later drop on a full disk: trust only what landed.
    struct stat written { };
    if (::fstat(temporary.descriptor(), &written) != 0)
        return failed(systemReason(errno));
    if (written.st_size != bytes.size())
        return failed(u"only %1 of %2 bytes reached the disk"_s.arg(qint64(written.st_size)).arg(bytes.size()));
    if (!temporary.close())
        return failed(systemReason(errno));
    if (const int error = renameIntoPlace(calls, temporary.path(), path, existing); error != 0)
        return error == EEXIST && existing == Existing::Keep ? FileWriteStatus::fileExists(path)
                                                             : failed(systemReason(error));
    temporary.setMoved();
    return {};
}
} // namespace

FileWriteStatus FileWriteStatus::failure(const QString &error)
{
    FileWriteStatus status;
    status.m_error = error;
    return status;
}

FileWriteStatus FileWriteStatus::fileExists(const QString &path)
{
    FileWriteStatus status = failure(u"%1 already exists"_s.arg(path));
    status.m_fileExisted = true;
    return status;
}

FileWriteStatus AtomicFile::write(const QString &path, QByteArrayView bytes, Access access, WriteJournal *journal)
{
    return writeWhole(path, bytes, access, journal, Existing::Replace);
}

FileWriteStatus AtomicFile::create(const QString &path, QByteArrayView bytes, Access access, WriteJournal *journal)
{
    return writeWhole(path, bytes, access, journal, Existing::Keep);
}

FileWriteStatus AtomicFile::copy(const QString &source, const QString &destination)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return FileWriteStatus::failure(u"%1 could not be read: %2"_s.arg(source, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileWriteStatus::failure(u"%1 could not be read: %2"_s.arg(source, file.errorString()));
    return write(destination, bytes);
}

FileWriteStatus AtomicFile::moveIntoPlace(const QString &complete, const QString &target)
{
    if (const int error = renameIntoPlace(FileWriteCalls::current(), complete, target); error != 0)
        return FileWriteStatus::failure(
            u"%1 could not be moved to %2: %3"_s.arg(complete, target, systemReason(error)));
    return {};
}

int AtomicFile::removeStaleTemporaries(const QString &folder, std::chrono::seconds minimumAge)
{
    static const QRegularExpression temporaryName(u"^\\..+\\.[0-9a-f]{1,8}\\.tmp$"_s);
    const QDateTime staleBefore = Clock::now().addSecs(-qint64(minimumAge.count()));
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({ u".*.tmp"_s }, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (!temporaryName.match(entry.fileName()).hasMatch() || entry.lastModified() >= staleBefore)
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
        else
            qCWarning(lcApp) << "could not remove the stale temporary" << entry.filePath();
    }
    if (removed > 0)
        qCInfo(lcApp) << "removed" << removed << "temporaries of writes cut short in" << folder;
    return removed;
}
