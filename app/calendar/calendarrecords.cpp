/*
 * Caches the records the calendar draws from and reads them again only for the kinds that changed.
 * A published change sets flags in m_stale and asks m_refresh for a refresh; applyChanges then
 * reloads the flagged lists and signals the views. The flags carry the state between the two
 * steps, so several changes can be served by one refresh.
 */
#include "app/calendar/calendarrecords.h"

#include "app/window/sectionrefresh.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <utility>

namespace {
template<typename T> QList<T *> everyRecord(ModelContext &context)
{
    // A fetch without a value counts as no records, so the list comes out empty.
    return context.fetch<T>().valueOr({});
}
} // namespace

CalendarRecords::CalendarRecords(ModelContext &context, AppState &appState, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_refresh(std::make_unique<SectionRefresh>(appState, AppSection::Calendar, [this] { applyChanges(); }))
    , m_tasks(everyRecord<TaskItem>(context))
    , m_accounts(everyRecord<UserAccount>(context))
    , m_busyBlocks(everyRecord<SharedBusyBlock>(context))
    , m_events(everyRecord<ExternalEvent>(context))
{
    connect(&context, &ModelContext::changesPublished, this, &CalendarRecords::onChangesPublished);
}

CalendarRecords::~CalendarRecords() = default;

void CalendarRecords::onChangesPublished(const ModelChanges &changes)
{
    // Each flag is ORed with its old value, so a later change to another kind cannot clear one
    // still waiting for its refresh.
    m_stale.tasks = m_stale.tasks || changes.touches(TaskItem::staticEntityType());
    m_stale.accounts = m_stale.accounts || changes.touches(UserAccount::staticEntityType());
    m_stale.busyBlocks = m_stale.busyBlocks || changes.touches(SharedBusyBlock::staticEntityType());
    m_stale.events = m_stale.events || changes.touches(ExternalEvent::staticEntityType());
    // Which events show hangs on their calendars and accounts.
    const bool touched = m_stale.tasks || m_stale.accounts || m_stale.busyBlocks || m_stale.events
        || changes.touches(ExternalCalendar::staticEntityType())
        || changes.touches(CalendarAccount::staticEntityType());
    if (touched)
        m_refresh->request();
}

void CalendarRecords::applyChanges()
{
    // Taking and clearing the flags before the fetches means a change published meanwhile is kept
    // for the next refresh.
    const Stale stale = std::exchange(m_stale, {});
    if (stale.tasks)
        m_tasks = everyRecord<TaskItem>(m_context);
    if (stale.accounts)
        m_accounts = everyRecord<UserAccount>(m_context);
    if (stale.busyBlocks)
        m_busyBlocks = everyRecord<SharedBusyBlock>(m_context);
    if (stale.events)
        m_events = everyRecord<ExternalEvent>(m_context);
    // Signals go out after all reloads, so a receiver never sees one list new and another still
    // old.
    if (stale.accounts)
        Q_EMIT accountsChanged();
    Q_EMIT changed();
}
