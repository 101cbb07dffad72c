#pragma once

#include <QByteArrayView>
#include <QString>
#include <chrono>

class WriteJournal;

// Whether a file was written, and if not, which file and why.
class [[nodiscard]] FileWriteStatus {
public:
    FileWriteStatus() = default;
    [[nodiscard]] static FileWriteStatus failure(const QString &error);
    // A new file was to be written where one is already.
    [[nodiscard]] static FileWriteStatus fileExists(const QString &path);

    [[nodiscard]] bool isOk() const { return m_error.isEmpty(); }
    [[nodiscard]] bool fileExisted() const { return m_fileExisted; }
    // The file and the system's reason, e.g. "… could not be written: No space left on device".
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    QString m_error;
    bool m_fileExisted = false;
};

// Replaces files whole or not at all. The bytes go to a temporary file in the target's folder;
// every write, the sync to disk and the size that reached the disk are checked before the
// temporary is renamed over the target and the folder is synced. On any failure the temporary is
// removed and the target keeps what it held. (QSaveFile can report success on a full disk for a
// file that came out empty.) The system calls go through FileWriteCalls.
namespace AtomicFile {
enum class Access {
    OwnerOnly, // readable and writable by the owner alone (0600) whatever the umask, also when replaced
    Shared, // a file other programs share with us: a new one gets the usual permissions, a replaced one keeps its own
};

// Our own files are private unless the caller says the file is shared. A write into a folder that
// isn't ours lists its temporary in a journal while it runs, so that a start after a kill can
// remove it without sweeping that folder.
[[nodiscard]] FileWriteStatus write(const QString &path, QByteArrayView bytes, Access access = Access::OwnerOnly,
                                    WriteJournal *journal = nullptr);
// Writes a new file as write() does, but never over another: when a file (or anything else) is at
// the path, also one that arrives while the bytes are written, that stays and the status says
// fileExisted(). Files the user names are saved this way until the user agreed to replace one.
[[nodiscard]] FileWriteStatus create(const QString &path, QByteArrayView bytes, Access access = Access::OwnerOnly,
                                     WriteJournal *journal = nullptr);
// Writes a copy of the source's bytes at the destination, owner-only, as write() does.
[[nodiscard]] FileWriteStatus copy(const QString &source, const QString &destination);
// Renames a complete file over the target and syncs the folder, so the rename outlives a crash.
[[nodiscard]] FileWriteStatus moveIntoPlace(const QString &complete, const QString &target);
// Removes the temporaries of writes that a kill cut short (".<name>.<hex>.tmp") from one of our
// own folders. One younger than the given age may belong to a write under way in another process
// of ours (the widget program) and stays. Returns how many went.
int removeStaleTemporaries(const QString &folder, std::chrono::seconds minimumAge);
} // namespace AtomicFile
