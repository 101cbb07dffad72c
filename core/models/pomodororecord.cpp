/*
 * Describes the older timed interval record to the store and sets up its constructors, one for new
 * records and one for loading.
 */
#include "core/models/pomodororecord.h"

#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &PomodoroRecord::staticEntityType()
{
    static EntityType type = EntityType::make<PomodoroRecord>(
        u"PomodoroRecord"_s,
        {
            FieldDescriptor::of<&PomodoroRecord::m_startedAt>(u"startedAt"_s),
            FieldDescriptor::of<&PomodoroRecord::m_durationSeconds>(u"durationSeconds"_s),
            FieldDescriptor::of<&PomodoroRecord::m_taskTitle>(u"taskTitle"_s),
            FieldDescriptor::of<&PomodoroRecord::m_completed>(u"completed"_s),
        },
        {});
    return type;
}

PomodoroRecord::PomodoroRecord(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The start is the moment of construction; the duration stays 0 and completed stays false until
// set.
PomodoroRecord::PomodoroRecord()
    : PersistentModel(staticEntityType())
    , m_startedAt(Clock::now())
{
}
