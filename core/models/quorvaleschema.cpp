/*
 * Gathers the entity types of the models into the one schema that describes the store. Each model
 * supplies its own type through staticEntityType(), and this code lists them under a version.
 * Callers share a single Schema object, so they work from the same set of types.
 */
#include "core/models/quorvaleschema.h"

#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/changelogentry.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/pomodororecord.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/syncconflict.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "platform/store/schema.h"

using namespace Qt::StringLiterals;

// The reference stays valid until the program's static objects are destroyed, so callers need not
// copy the schema.
const Schema &QuorvaleSchema::current()
{
    // Built once, on the first call, which also runs the staticEntityType() functions listed here.
    // The list holds pointers to those types, so they must outlive the schema's use. A new model
    // needs both its include above and an entry here to become part of the schema.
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
