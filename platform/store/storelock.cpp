#include "platform/store/storelock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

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
    const QByteArray path = QFile::encodeName(storePath + u".lock"_s);
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int error = errno;
        return Result::failure(u"can't create the lock file: "_s + QString::fromLocal8Bit(strerror(error)),
                               systemErrorKind(error));
    }
    // A lock on an open file description: a second open in this process is refused as well.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            return Result::failure(u"another process has the store open"_s, StoreErrorKind::Locked);
        return Result::failure(u"can't lock the store: "_s + QString::fromLocal8Bit(strerror(error)),
                               systemErrorKind(error));
    }
    return Result(std::unique_ptr<StoreLock>(new StoreLock(descriptor)));
}
