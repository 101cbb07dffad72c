#include "pomodororecord.h"

#include "clock.h"

using namespace Qt::StringLiterals;

EntityType &PomodoroRecord::staticEntityType()
{
    static EntityType type = EntityType::make<PomodoroRecord>(u"PomodoroRecord"_s, {});
    return type;
}

PomodoroRecord::PomodoroRecord()
    : PersistentModel(staticEntityType())
    , m_startedAt(Clock::now())
{
}
