/*
 * Keeps a JSON array of paths in one file, so that temporaries of writes cut short can be unlinked
 * later. add() and remove() each read the whole list, change it and write it back; no copy stays
 * in memory between calls.
 */
#include "platform/writejournal.h"

#include "platform/jsoncoding.h"
#include "platform/log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

WriteJournal::WriteJournal(QString file)
    : m_file(std::move(file))
{
}

FileWriteStatus WriteJournal::add(const QString &temporary)
{
    if (m_file.isEmpty())
        return {};
    QStringList temporaries = read();
    temporaries.append(temporary);
    return replace(temporaries);
}

void WriteJournal::remove(const QString &temporary)
{
    if (m_file.isEmpty())
        return;
    QStringList temporaries = read();
    if (temporaries.removeAll(temporary) == 0)
        return;
    // A failure here is only logged, as the write itself is done; removeLeftovers() later drops
    // the entry if no file stands at its path.
    if (const FileWriteStatus written = replace(temporaries); !written.isOk())
        qCWarning(lcApp).noquote() << "a finished write stays listed:" << written.error();
}

// Takes each listed path for a leftover, so it must run before this program lists writes of its
// own: the temporary of one under way would be unlinked.
int WriteJournal::removeLeftovers()
{
    if (m_file.isEmpty() || !QFile::exists(m_file))
        return 0;
    int removed = 0;
    QStringList left;
    for (const QString &temporary : read()) {
        // Only the regular file that stands where ours was made: never through a link.
        struct stat entry { };
        const QByteArray path = QFile::encodeName(temporary);
        // A path that is gone, or is now a link or directory, is neither counted nor kept in
        // `left`, so it drops off the list.
        if (::lstat(path.constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
        else
            left.append(temporary);
    }
    if (!left.isEmpty())
        qCWarning(lcApp) << "could not remove the temporaries of writes cut short:" << left;
    if (removed > 0)
        qCInfo(lcApp) << "removed" << removed << "temporaries of writes cut short";
    // What couldn't be unlinked is listed again for the next call; with nothing left, the file
    // itself goes.
    if (left.isEmpty() ? !QFile::remove(m_file) : !replace(left).isOk())
        qCWarning(lcApp).noquote() << "the list of temporaries could not be emptied:" << m_file;
    return removed;
}

QStringList WriteJournal::read() const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList temporaries;
    // Text that is no JSON array gives an empty one, and so an empty list.
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    for (const auto &entry : entries) {
        if (entry.isString())
            temporaries.append(entry.toString());
    }
    return temporaries;
}

FileWriteStatus WriteJournal::replace(const QStringList &temporaries)
{
    // An empty list is kept as no file at all; only if the file can't be removed is an empty array
    // written over it.
    if (temporaries.isEmpty() && (!QFile::exists(m_file) || QFile::remove(m_file)))
        return {};
    return AtomicFile::write(m_file, QJsonDocument(JsonCoding::toArray(temporaries)).toJson(QJsonDocument::Compact));
}
