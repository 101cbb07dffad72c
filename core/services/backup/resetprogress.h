#pragma once

#include "platform/atomicfile.h"

#include <QList>
#include <QString>
#include <QUuid>

class ModelContext;

// What a Delete Everything under way has got onto the disk, kept in its marker file: a launch
// after a kill, or after a write that never went through, finishes only what is left, so an erase
// that reached the store is never run again over what the user added since.
struct ResetProgress {
    // The lists the store held before the erase: while one of them is still there, the erase
    // never reached the disk; once all are gone, it did, whatever the marker could still record.
    QList<QUuid> listsBefore;
    bool storeErased = false;
    bool preferencesReset = false;

    [[nodiscard]] bool isFinished() const { return storeErased && preferencesReset; }
    // Whether the store holds the erase: recorded, or shown by the lists it no longer has.
    [[nodiscard]] bool hasErased(const ModelContext &context) const;

    // The progress in a marker file. One that can't be read, an earlier version's among them,
    // knows of nothing done, so the whole reset runs again.
    [[nodiscard]] static ResetProgress read(const QString &path);
    [[nodiscard]] FileWriteStatus write(const QString &path) const;

    bool operator==(const ResetProgress &) const = default;
};
