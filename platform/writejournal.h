#pragma once

#include "platform/atomicfile.h"

#include <QString>
#include <QStringList>

// The temporaries of whole-file writes into folders that aren't ours (an export into the user's
// documents), listed in a file of our own while each write runs: a start after a kill removes
// exactly those, never another program's file that only looks like one.
class WriteJournal {
public:
    // An empty path keeps no list: a kill then leaves the temporary where it was.
    explicit WriteJournal(QString file);

    // Lists a temporary before it is made.
    [[nodiscard]] FileWriteStatus add(const QString &temporary);
    // Takes it off the list once it was moved into place or removed.
    void remove(const QString &temporary);
    // Removes the listed temporaries still there and empties the list; returns how many went.
    int removeLeftovers();

private:
    [[nodiscard]] QStringList read() const;
    [[nodiscard]] FileWriteStatus replace(const QStringList &temporaries);

    QString m_file;
};
