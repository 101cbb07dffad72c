#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Tells when the snapshot file has been written. The application replaces the file whole, and a
// watch on a replaced file ends with it, so the folder is watched as well and the file's watch is
// renewed after every change; other files of the folder coming and going are ignored.
class SnapshotWatcher : public QObject {
    Q_OBJECT
public:
    explicit SnapshotWatcher(QString path, QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    void watchFile();
    // One write shows as several events (the new file, the rename, the old file's end): only a
    // change of the file itself, its size or its time counts. Each write replaces the file, so a
    // new file is told by its inode too: two writes of one size within the file system's clock
    // tick share their time.
    void onPathChanged();

    struct FileStamp {
        bool exists = false;
        quint64 inode = 0;
        qint64 modifiedNs = 0;
        qint64 size = 0;
        friend bool operator==(const FileStamp &, const FileStamp &) = default;
    };
    [[nodiscard]] FileStamp stampOfFile() const;

    QString m_path;
    QFileSystemWatcher m_watcher;
    FileStamp m_stamp;
};
