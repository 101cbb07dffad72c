#include "quorvaleschema.h"

#include "activityevent.h"
#include "calendaraccount.h"
#include "changelogentry.h"
#include "externalcalendar.h"
#include "externalevent.h"
#include "focussession.h"
#include "forestprofile.h"
#include "habit.h"
#include "listgroup.h"
#include "partnerlink.h"
#include "pomodororecord.h"
#include "savedfilter.h"
#include "schema.h"
#include "sharedbusyblock.h"
#include "syncconflict.h"
#include "tag.h"
#include "taskcomment.h"
#include "taskitem.h"
#include "tasklist.h"
#include "tasktemplate.h"
#include "useraccount.h"

using namespace Qt::StringLiterals;

const Schema &QuorvaleSchema::current()
{
    static const Schema schema(u"1.0.0"_s,
                               {
                                   &TaskItem::staticEntityType(),        &TaskList::staticEntityType(),
                                   &ListGroup::staticEntityType(),       &Tag::staticEntityType(),
                                   &Habit::staticEntityType(),           &PomodoroRecord::staticEntityType(),
                                   &UserAccount::staticEntityType(),     &PartnerLink::staticEntityType(),
                                   &TaskComment::staticEntityType(),     &ActivityEvent::staticEntityType(),
                                   &FocusSession::staticEntityType(),    &ForestProfile::staticEntityType(),
                                   &CalendarAccount::staticEntityType(), &ExternalCalendar::staticEntityType(),
                                   &ExternalEvent::staticEntityType(),   &SharedBusyBlock::staticEntityType(),
                                   &SavedFilter::staticEntityType(),     &TaskTemplate::staticEntityType(),
                                   &ChangeLogEntry::staticEntityType(),  &SyncConflict::staticEntityType(),
                               });
    return schema;
}
