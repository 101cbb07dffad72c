/*
 * Turns the raw events of a folder watch and a file watch into one signal per real change, by
 * comparing a fresh stat of the file with the stamp kept from the last one.
 */
#include "widgets/snapshotwatcher.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

SnapshotWatcher::SnapshotWatcher(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    if (m_path.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    watchFile();
    m_stamp = stampOfFile();
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SnapshotWatcher::onPathChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SnapshotWatcher::onPathChanged);
}

void SnapshotWatcher::watchFile()
{
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void SnapshotWatcher::onPathChanged()
{
    const FileStamp stamp = stampOfFile();
    if (stamp == m_stamp)
        return;
    m_stamp = stamp;
    watchFile();
    Q_EMIT changed();
}

SnapshotWatcher::FileStamp SnapshotWatcher::stampOfFile() const
{
    struct stat status { };
    // A file that can't be read by stat gives the default stamp, so its disappearance and its
    // return both differ from the stamp before and are both signalled.
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return {};
    return { true, quint64(status.st_ino), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
             qint64(status.st_size) };
}
