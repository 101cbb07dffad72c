/*
 * Reads the process's statm file under /proc, which counts in pages, and converts to bytes.
 */
#include "bench/support/residentsize.h"

#include <QFile>
#include <QList>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
qint64 residentBytesIn(const QString &statmFile)
{
    QFile statm(statmFile);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field is the resident page count: 2500 pages of 4096 bytes give 10,240,000.
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}
} // namespace

qint64 residentBytes()
{
    return residentBytesIn(u"/proc/self/statm"_s);
}

qint64 residentBytesOf(qint64 pid)
{
    return residentBytesIn(u"/proc/%1/statm"_s.arg(pid));
}
