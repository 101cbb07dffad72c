/*
 * Guards a store with a flock on a file beside it, in which the holder can leave a text for
 * others. Acquiring never waits: it yields an object that owns the descriptor, and with it the
 * lock, or a failure. A process without the lock can ask for the text, which counts only while the
 * lock is held, so what a dead holder left is ignored.
 */
#include "platform/store/storelock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// What a holder writes is one socket's path; anything longer is not.
constexpr qsizetype maximumHolderBytes = 4096;

QByteArray lockPath(const QString &storePath)
{
    return QFile::encodeName(storePath + u".lock"_s);
}
} // namespace

StoreLock::StoreLock(int descriptor)
    : m_descriptor(descriptor)
{
}

StoreLock::~StoreLock()
{
    // Closing the descriptor releases the lock.
    ::close(m_descriptor);
}

StoreResult<std::unique_ptr<StoreLock>> StoreLock::acquire(const QString &storePath)
{
    using Result = StoreResult<std::unique_ptr<StoreLock>>;
    // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
    // descriptor and keep the lock after this object is gone.
    const int descriptor = ::open(lockPath(storePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int error = errno;
        return Result::failure(u"can't create the lock file: "_s + QString::fromLocal8Bit(strerror(error)),
                               systemErrorKind(error));
    }
    // A lock on an open file description: a second open in this process is refused as well.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close() may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            return Result::failure(u"another process has the store open"_s, StoreErrorKind::Locked);
        return Result::failure(u"can't lock the store: "_s + QString::fromLocal8Bit(strerror(error)),
                               systemErrorKind(error));
    }
    return Result(std::unique_ptr<StoreLock>(new StoreLock(descriptor)));
}

std::optional<QString> StoreLock::holder(const QString &storePath)
{
    // Without O_CREAT, asking leaves no file behind; a missing one means no holder.
    const int descriptor = ::open(lockPath(storePath).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return std::nullopt;
    // A shared lock is refused only while another process holds the store's.
    std::optional<QString> holder;
    if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        QByteArray written(maximumHolderBytes, Qt::Uninitialized);
        const ssize_t size = ::pread(descriptor, written.data(), written.size(), 0);
        // A read that fills the buffer may be cut off, so 4095 bytes is the longest text accepted,
        // here and in describeHolder().
        if (size > 0 && size < written.size())
            holder = QString::fromUtf8(written.first(size)).trimmed();
    }
    ::close(descriptor);
    return holder && !holder->isEmpty() ? holder : std::nullopt;
}

bool StoreLock::describeHolder(const QString &holder)
{
    const QByteArray bytes = holder.toUtf8();
    // Truncating first keeps the tail of a longer old text from staying behind the new one.
    return bytes.size() < maximumHolderBytes && ::ftruncate(m_descriptor, 0) == 0
        && ::pwrite(m_descriptor, bytes.constData(), bytes.size(), 0) == bytes.size();
}
