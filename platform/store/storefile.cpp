/*
 * Judges a store file from its size, its header and the size of its write-ahead log, without
 * opening it through SQLite. The result is a new store, a usable one, or a failure that tells
 * damage from a file of another format and from one that can't be read.
 */
#include "platform/store/storefile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 headerSize = 100;
constexpr qint64 walHeaderSize = 32;
constexpr qint64 walFrameHeaderSize = 24;

// The offset must leave four bytes inside the header; inspect() calls this only once all 100 have
// been read.
quint32 bigEndian32(const QByteArray &header, qsizetype offset)
{
    return qFromBigEndian<quint32>(header.constData() + offset);
}

StoreResult<StoreFileState> damaged(const QString &why)
{
    return StoreResult<StoreFileState>::failure(why, StoreErrorKind::Corrupt);
}
} // namespace

QString StoreFile::walPath(const QString &path)
{
    return path + u"-wal"_s;
}

void StoreFile::removeEmptyLog(const QString &path)
{
    const QFileInfo wal(walPath(path));
    // A log with any content is left alone, since it may hold changes the store file lacks.
    if (!wal.exists() || wal.size() != 0)
        return;
    QFile::remove(wal.filePath());
    QFile::remove(path + u"-shm"_s);
}

StoreResult<StoreFileState> StoreFile::inspect(const QString &path)
{
    const QFileInfo info(path);
    const QFileInfo wal(walPath(path));
    const qint64 walSize = wal.exists() ? wal.size() : 0;
    StoreFileState state;
    state.hadLog = wal.exists();
    if (!info.exists() || info.size() == 0) {
        // A log no longer than its own header holds no frames, so nothing is lost by treating the
        // store as new.
        if (walSize > walHeaderSize)
            return damaged(u"the store file is missing or empty, but its write-ahead log holds data"_s);
        state.isNew = true;
        return state;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return StoreResult<StoreFileState>::failure(file.errorString(), StoreErrorKind::Io);
    const QByteArray header = file.read(headerSize);
    // The length is given so that the closing zero byte is compared too. This runs before the size
    // check, so a short file of another format is not reported as damage.
    if (!header.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return StoreResult<StoreFileState>::failure(u"its header is not that of a SQLite database"_s,
                                                    StoreErrorKind::NotADatabase);
    if (header.size() < headerSize)
        return damaged(u"the store file is cut short inside its header"_s);

    const quint32 rawPageSize = qFromBigEndian<quint16>(header.constData() + 16);
    // Two bytes can't hold 65536, so the header writes it as 1.
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return damaged(u"the store file's header names no valid page size"_s);
    if (info.size() % pageSize != 0)
        return damaged(u"the store file is cut short (%1 bytes is no whole number of pages)"_s.arg(info.size()));

    // The page count is valid when its version stamp matches the change counter. Pages that a
    // checkpoint has not copied yet may still be in the log, so those count as present.
    if (bigEndian32(header, 92) == bigEndian32(header, 24)) {
        const qint64 pageCount = bigEndian32(header, 28);
        // With 4096-byte pages a frame takes 4120 bytes, so a log of 8272 holds two. A file of 8
        // pages then passes for a page count of 10 but not 11.
        const qint64 logPages =
            walSize > walHeaderSize ? (walSize - walHeaderSize) / (walFrameHeaderSize + pageSize) : 0;
        if (info.size() / pageSize + logPages < pageCount)
            return damaged(
                u"the store file is cut short (%1 of %2 pages)"_s.arg(info.size() / pageSize).arg(pageCount));
    }
    return state;
}
