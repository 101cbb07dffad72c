#include "platform/store/recordedit.h"

#include <utility>

namespace {
// The edits open on this thread, innermost first through their outer links.
thread_local RecordEdit *innermostRecordEdit = nullptr;
} // namespace

RecordEdit::RecordEdit(PersistentModel &record)
    : m_record(record)
    , m_blocker(&record)
    , m_outer(std::exchange(innermostRecordEdit, this))
{
}

RecordEdit::~RecordEdit()
{
    innermostRecordEdit = m_outer;
    m_blocker.unblock();
    // An outer edit of the same record still holds the signal back; it announces the change.
    if (m_changed && !m_record.signalsBlocked())
        Q_EMIT m_record.changed();
}

void RecordEdit::noteHeldChange(const PersistentModel &record)
{
    for (RecordEdit *edit = innermostRecordEdit; edit; edit = edit->m_outer) {
        if (&edit->m_record == &record)
            edit->m_changed = true;
    }
}
