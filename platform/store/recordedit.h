#pragma once

#include "platform/store/persistentmodel.h"

#include <QSignalBlocker>

// One edit that sets several fields of a record: the record's observers (every binding on its
// properties) hear of it once, as the edit ends, instead of once per field. Edits of one record
// may nest; the outermost announces the change, and only when a field or link did change.
class RecordEdit {
public:
    explicit RecordEdit(PersistentModel &record);
    ~RecordEdit();
    RecordEdit(const RecordEdit &) = delete;
    RecordEdit &operator=(const RecordEdit &) = delete;

    // A record whose changed() is held back tells the edits open on it.
    static void noteHeldChange(const PersistentModel &record);

private:
    PersistentModel &m_record;
    QSignalBlocker m_blocker;
    RecordEdit *m_outer; // the edit opened before this one, on any record
    bool m_changed = false;
};
