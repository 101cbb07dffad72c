#pragma once

#include "platform/filewritecalls.h"

#include <QList>
#include <QtGlobal>

// A disk that fails in one chosen way while this lives: every file written whole (AtomicFile)
// goes through it. The other calls reach the real disk.
class FaultyDisk : public FileWriteCalls {
public:
    enum class Fault {
        NoSpaceToCreate, // no new file can be made (ENOSPC)
        NoSpaceOnWrite, // takes the bytes it has room for, then fails every write (ENOSPC)
        NoSpaceOnSync, // takes every write, then the sync fails (ENOSPC), as with delayed allocation
        WritesLost, // reports every write as done but keeps none of it
        RenameFails, // everything lands, but the rename into place fails (EIO)
    };
    // Every way a full or failing disk is seen, for tables of cases.
    static const QList<Fault> &everyFault();
    [[nodiscard]] static const char *nameOf(Fault fault);

    explicit FaultyDisk(Fault fault, qint64 room = 0);

    [[nodiscard]] int open(const char *path, int flags, mode_t mode) override;
    [[nodiscard]] ssize_t write(int descriptor, const void *data, size_t size) override;
    [[nodiscard]] int fsync(int descriptor) override;
    [[nodiscard]] int rename(const char *from, const char *to) override;
    [[nodiscard]] int renameNoReplace(const char *from, const char *to) override;

private:
    Fault m_fault;
    qint64 m_room;
    ScopedFileWriteCalls m_installed { *this };
};
