/*
 * Copies the calendars and events of enabled accounts from their providers into the store, and
 * writes edits of single events back to the system calendar. A pass fetches the calendars, merges
 * them, fetches events for those that are shown and synced, merges these and removes what is gone.
 * Provider calls run in m_pool and get plain values; the store is touched only between the waits,
 * so records are held by QPointer and looked up again afterwards. m_generation makes passes begun
 * before cancelAll drop their results, and m_passes counts the running passes of each account.
 */
#include "core/services/calendar/calendarsyncservice.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/democalendarproviders.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/poolwork.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {
const QString live = u"live"_s;

struct FetchedCalendars {
    CalendarResult<QList<CalendarDTO>> calendars;
    QString mode;
};

// Records why a pass stopped. The last sync time isn't touched, so it still tells when the account
// last succeeded; the next pass that completes clears the error.
void fail(CalendarAccount &account, const QString &error, ModelContext &context)
{
    qCWarning(lcCalendar, "calendar sync of %s failed: %s", qUtf8Printable(account.provider()), qUtf8Printable(error));
    account.setLastSyncError(error);
    saveOrKeepPending(context);
}

// A failed fetch gives an empty list, the same as a store without such records.
template<typename T> QList<T *> fetchAll(ModelContext &context)
{
    return context.fetch(FetchDescriptor<T> {}).valueOr({});
}
} // namespace

CalendarSyncService::CalendarSyncService(WritableCalendarProviding &systemCalendar, QObject *parent)
    : QObject(parent)
    , m_systemCalendar(systemCalendar)
{
}

// Pool work holds a plain pointer to the system calendar, which therefore has to outlive this
// service; waiting here ends that use before the members go.
CalendarSyncService::~CalendarSyncService()
{
    finishWork();
}

void CalendarSyncService::finishWork()
{
    // Waiting also ends the pool's idle threads, which the next call starts again.
    m_pool.waitForDone();
}

QCoro::Task<> CalendarSyncService::syncAll(ModelContext &context)
{
    // A second call returns at once and doesn't wait for the running one.
    if (m_isSyncingAll)
        co_return;
    setSyncingAll(true);
    // A calendar chosen on this computer is read before the integrations pane was ever opened.
    if (m_systemCalendar.hasAccess())
        seedAccountsIfNeeded(context);
    // The service can go before a fetch it awaits comes back (at quit): nothing of it is touched then.
    const QPointer<CalendarSyncService> self(this);
    const quint64 generation = m_generation;
    // Guarded pointers, because an account can be deleted while an earlier one is syncing.
    // Accounts go one after another, and a failed one doesn't stop the rest, since sync records
    // its error itself.
    QList<QPointer<CalendarAccount>> accounts;
    for (CalendarAccount *account : fetchAll<CalendarAccount>(context))
        accounts.append(account);
    for (const QPointer<CalendarAccount> &account : std::as_const(accounts)) {
        if (account && account->isEnabled())
            co_await sync(account, context);
        if (!self)
            co_return;
        // Cancelling ends the loop but not the function, so the syncing flag is still cleared
        // below.
        if (self->m_generation != generation)
            break;
    }
    setSyncingAll(false);
}

// The record must exist at the call; it may disappear during a wait, which ends the pass.
QCoro::Task<> CalendarSyncService::sync(CalendarAccount *accountRecord, ModelContext &context)
{
    QPointer<CalendarAccount> account(accountRecord);
    // Copied now, because the guard below needs the id even when the account is gone by then.
    const QUuid accountID = account->id();
    setSyncing(accountID, true);
    const QPointer<CalendarSyncService> self(this);
    const quint64 generation = m_generation;
    // Runs at each co_return, so the count raised above is lowered exactly once however the pass
    // ends.
    const auto done = qScopeGuard([self, accountID] {
        if (self)
            self->setSyncing(accountID, false);
    });
    const std::shared_ptr<CalendarProviding> source = provider(*account);

    // Each future is named before it is awaited: GCC 12 destroys temporaries of a co_await
    // expression twice.
    const QFuture<FetchedCalendars> calendarsFetch = runInPool<FetchedCalendars>(m_pool, [source] {
        // Braces evaluate left to right, so the mode is read after the fetch and describes the
        // provider as it was then. The captured pointer keeps a provider made for this pass alive
        // while the worker uses it.
        return FetchedCalendars { source->fetchCalendars(), source->mode() };
    });
    FetchedCalendars fetched = co_await calendarsFetch;
    // Needed after each wait, before anything is touched: the service or the account may be gone,
    // or cancelAll may have run.
    if (!self || !account || self->m_generation != generation)
        co_return;
    if (!fetched.calendars.isOk()) {
        fail(*account, fetched.calendars.error(), context);
        co_return;
    }
    account->setMode(fetched.mode);
    if (fetched.mode == live) {
        // Samples served before the user connected their calendars give way to the real ones.
        const QStringList samples = source->sampleCalendarIDs();
        for (ExternalCalendar *calendar : account->calendars()) {
            if (samples.contains(calendar->externalID()))
                context.remove(calendar);
        }
    }

    QHash<QString, ExternalCalendar *> calendars;
    for (ExternalCalendar *calendar : account->calendars())
        calendars.insert(calendar->externalID(), calendar);
    QStringList fetchList;
    for (const CalendarDTO &dto : fetched.calendars.value()) {
        ExternalCalendar *calendar = calendars.value(dto.externalID);
        if (calendar) {
            // Only the name follows the provider. The colour is set when the record is made, and
            // visibility and sync mode are left alone.
            calendar->setName(dto.name);
        } else {
            calendar = new ExternalCalendar(dto.externalID, dto.name, dto.colorHex);
            calendar->setAccount(account);
            context.insert(calendar);
            // Entered at once, so an id the provider lists twice makes one record.
            calendars.insert(dto.externalID, calendar);
        }
        // A hidden or switched-off calendar isn't fetched, and the pruning below skips it too, so
        // its stored events stay.
        if (calendar->isVisible() && calendar->syncMode() != u"off"_s && !fetchList.contains(dto.externalID))
            fetchList.append(dto.externalID);
    }

    // Stays empty when no calendar is to be fetched; the pass then still completes and counts as a
    // success.
    FetchedEvents fetchedEvents;
    const DateInterval fetchWindow = window();
    if (!fetchList.isEmpty()) {
        const QFuture<CalendarResult<FetchedEvents>> eventsFetch = runInPool<CalendarResult<FetchedEvents>>(
            m_pool, [source, fetchList, fetchWindow] { return source->fetchEvents(fetchList, fetchWindow); });
        auto eventsResult = co_await eventsFetch;
        if (!self || !account || self->m_generation != generation)
            co_return;
        if (!eventsResult.isOk()) {
            fail(*account, eventsResult.error(), context);
            co_return;
        }
        fetchedEvents = eventsResult.takeValue();
    }
    const QList<EventDTO> &events = fetchedEvents.events;

    // The calendars again: the store may have changed while the provider worked.
    calendars.clear();
    // Covers all calendars of the account, so an event that moved from one to another is found and
    // linked anew instead of being created twice.
    QHash<QString, ExternalEvent *> known;
    for (ExternalCalendar *calendar : account->calendars()) {
        calendars.insert(calendar->externalID(), calendar);
        for (ExternalEvent *event : calendar->events())
            known.insert(event->externalID(), event);
    }
    QSet<QString> seen;
    for (const EventDTO &dto : events) {
        seen.insert(dto.externalID);
        ExternalCalendar *calendar = calendars.value(dto.calendarExternalID);
        // The calendar was removed during the wait, so its events have no place to go.
        if (!calendar)
            continue;
        if (ExternalEvent *event = known.value(dto.externalID)) {
            // Unchanged events aren't written. Only these two values are compared, so a new time
            // or place is taken over only if the provider also reports another modification time.
            if (event->lastModified() != dto.lastModified || event->title() != dto.title)
                apply(dto, *event);
            if (!event->calendar() || event->calendar()->id() != calendar->id())
                event->setCalendar(calendar);
        } else {
            auto *created = new ExternalEvent(dto.externalID, dto.title, dto.startDate, dto.endDate, dto.isAllDay);
            // The constructor takes no location, notes, recurrence text or modification time; this
            // fills them in.
            apply(dto, *created);
            created->setCalendar(calendar);
            context.insert(created);
        }
    }

    const DateInterval pruneWindow = window();
    for (ExternalCalendar *calendar : account->calendars()) {
        if (!fetchList.contains(calendar->externalID()))
            continue;
        for (ExternalEvent *event : calendar->events()) {
            // The fetch asked only for this window, so an event that starts outside it is kept
            // even if it wasn't returned: its absence proves nothing.
            if (!seen.contains(event->externalID()) && pruneWindow.contains(event->startDate()))
                context.remove(event);
        }
    }
    setCalendarProblems(*account, fetchedEvents);
    account->setLastSyncAt(Clock::now());
    account->setLastSyncError(std::nullopt);
    saveOrKeepPending(context);
}

// From one month before the start of today to three months after it: on March 12, from February 12
// to June 12. Counting from the day's start gives the same window all day.
DateInterval CalendarSyncService::window() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime today = calendar.startOfDay(Clock::now());
    return { calendar.addMonths(today, -1), calendar.addMonths(today, 3) };
}

// The system calendar is wrapped in a pointer with an empty owner, so dropping the last copy
// deletes nothing. The others are made anew for each pass and go with it. A provider key that is
// neither "apple" nor "work" gets the Google provider.
std::shared_ptr<CalendarProviding> CalendarSyncService::provider(const CalendarAccount &account) const
{
    if (account.provider() == u"apple"_s) // outlives every call on it: this waits for them as it goes
        return std::shared_ptr<CalendarProviding>(std::shared_ptr<void>(), &m_systemCalendar);
    if (account.provider() == u"work"_s)
        return std::make_shared<WorkCalendarProvider>();
    return std::make_shared<GoogleCalendarProvider>();
}

// Stops no running provider call; passes already under way drop their results at their next check.
// Passes begun later take the new number and run normally. Until a running syncAll has noticed,
// another call to it still returns at once. Pushed edits don't look at the number.
void CalendarSyncService::cancelAll()
{
    ++m_generation;
}

// Adds accounts only to a store that has none, and returns true only then.
bool CalendarSyncService::seedAccountsIfNeeded(ModelContext &context)
{
    const QList<CalendarAccount *> accounts = fetchAll<CalendarAccount>(context);
    if (!accounts.isEmpty()) {
        migrateLegacyWorkAccount(accounts, context);
        return false;
    }
    // Only a first value: each pass sets the mode again from what the provider reports.
    context.insert(
        new CalendarAccount(u"apple"_s, u"System Calendar"_s, m_systemCalendar.hasAccess() ? live : u"demo"_s));
    for (const auto &[provider, name] :
         { std::pair { u"google"_s, u"Google Calendar"_s }, std::pair { u"work"_s, u"Work Calendar"_s } }) {
        auto *account = new CalendarAccount(provider, name, u"demo"_s);
        // Off from the start, so syncAll passes over these accounts until they are enabled.
        account->setIsEnabled(false);
        context.insert(account);
    }
    saveOrKeepPending(context);
    return true;
}

// Changes the record in place, so the account keeps its id. It runs on each seeding call that
// finds accounts and returns at once when none has the old key.
void CalendarSyncService::migrateLegacyWorkAccount(const QList<CalendarAccount *> &accounts, ModelContext &context)
{
    const auto legacy = std::find_if(accounts.cbegin(), accounts.cend(),
                                     [](const CalendarAccount *account) { return account->provider() == u"notion"_s; });
    if (legacy == accounts.cend())
        return;
    (*legacy)->setProvider(u"work"_s);
    (*legacy)->setDisplayName(u"Work Calendar"_s);
    for (ExternalCalendar *calendar : fetchAll<ExternalCalendar>(context)) {
        if (calendar->externalID().startsWith(u"notion"_s))
            context.remove(calendar);
    }
    // Searched by id across the whole store, which also reaches events that have no calendar.
    for (ExternalEvent *event : fetchAll<ExternalEvent>(context)) {
        if (event->externalID().startsWith(u"notion"_s))
            context.remove(event);
    }
    saveOrKeepPending(context);
}

// Needs an account of the system calendar, two-way sync on the calendar and access at this moment;
// pushEdit asks again before it writes.
bool CalendarSyncService::canPushEdits(const ExternalEvent &event) const
{
    const ExternalCalendar *calendar = event.calendar();
    const CalendarAccount *account = calendar ? calendar->account() : nullptr;
    return account && account->provider() == u"apple"_s && calendar->syncMode() == u"twoWay"_s
        && m_systemCalendar.hasAccess();
}

// Writes to the source first and to the record only after that succeeded, so a failed push leaves
// the event as it was.
QCoro::Task<bool> CalendarSyncService::pushEdit(ExternalEvent *eventRecord, EventEdit edit, ModelContext &context)
{
    QPointer<ExternalEvent> event(eventRecord);
    if (!event || !canPushEdits(*event))
        co_return false;
    QPointer<CalendarAccount> account(event->calendar()->account());
    // Title and times come from the edit, the rest from the record. The worker gets this copy and
    // never reads the store.
    const EventDTO dto { event->externalID(),
                         event->calendar()->externalID(),
                         edit.title,
                         edit.startDate,
                         edit.endDate,
                         event->isAllDay(),
                         event->location(),
                         event->notes(),
                         event->recurrenceText(),
                         Clock::now() };
    WritableCalendarProviding *target = &m_systemCalendar;
    const QFuture<CalendarStatus> pushing =
        runInPool<CalendarStatus>(m_pool, [target, dto] { return target->push(dto); });
    // From here on no member of the service is used, so unlike sync this needs no check that the
    // service still exists; the context has to.
    const CalendarStatus pushed = co_await pushing;
    if (!pushed.isOk()) {
        qCWarning(lcCalendar, "pushing an event edit failed: %s", qUtf8Printable(pushed.error()));
        if (account) {
            account->setLastSyncError(pushed.error());
            saveOrKeepPending(context);
        }
        co_return false;
    }
    // The source already holds the edit, so it counts as done even though the record is gone.
    if (!event)
        co_return true;
    event->setTitle(edit.title);
    event->setStartDate(edit.startDate);
    event->setEndDate(edit.endDate);
    // Stamped with the local time: if the source reports another one, the next pass applies the
    // source's values again.
    event->setLastModified(Clock::now());
    ActivityLogger::log(u"calendar"_s, event->id(), event->title(), ActivityLogger::Action::edited,
                        u"Pushed to System Calendar"_s, false, context);
    co_return true;
}

// Overwrites each field an event takes from its provider, empty values included. The link to the
// calendar isn't set here; the caller does that.
void CalendarSyncService::apply(const EventDTO &dto, ExternalEvent &event)
{
    event.setTitle(dto.title);
    event.setStartDate(dto.startDate);
    event.setEndDate(dto.endDate);
    event.setIsAllDay(dto.isAllDay);
    event.setLocation(dto.location);
    event.setNotes(dto.notes);
    event.setRecurrenceText(dto.recurrenceText);
    event.setLastModified(dto.lastModified);
}

void CalendarSyncService::setSyncingAll(bool syncing)
{
    if (m_isSyncingAll == syncing)
        return;
    m_isSyncingAll = syncing;
    Q_EMIT isSyncingAllChanged();
}

QStringList CalendarSyncService::cutFiles(const QUuid &calendarID, CutFileDTO::What what) const
{
    QStringList files;
    for (const CutFileDTO &file : m_cutFiles.value(calendarID)) {
        if (file.what == what)
            files.append(file.path);
    }
    return files;
}

// Files arrive under the provider's calendar ids and are kept under the record ids. It goes
// through all calendars of the account, so one that wasn't fetched this time loses its old
// entries. Listeners get at most one signal, after both maps are up to date.
void CalendarSyncService::setCalendarProblems(const CalendarAccount &account, const FetchedEvents &fetched)
{
    bool changed = false;
    for (const ExternalCalendar *calendar : account.calendars()) {
        QList<CutFileDTO> cut;
        for (const CutFileDTO &file : fetched.cutFiles) {
            if (file.calendarExternalID == calendar->externalID())
                cut.append(file);
        }
        // A missing key reads as an empty list, so a calendar that had no cut files and still has
        // none counts as unchanged.
        if (m_cutFiles.value(calendar->id()) != cut) {
            changed = true;
            if (cut.isEmpty())
                m_cutFiles.remove(calendar->id());
            else
                m_cutFiles.insert(calendar->id(), cut);
        }
        QList<UnreadFileDTO> unread;
        for (const UnreadFileDTO &file : fetched.unreadFiles) {
            if (file.calendarExternalID == calendar->externalID())
                unread.append(file);
        }
        if (m_unreadFiles.value(calendar->id()) == unread)
            continue;
        changed = true;
        if (unread.isEmpty())
            m_unreadFiles.remove(calendar->id());
        else
            m_unreadFiles.insert(calendar->id(), unread);
    }
    if (changed)
        Q_EMIT calendarProblemsChanged();
}

QSet<QUuid> CalendarSyncService::syncingAccountIDs() const
{
    // setSyncing removes an account whose count falls to zero, so the keys are just the accounts
    // with a running pass.
    return { m_passes.keyBegin(), m_passes.keyEnd() };
}

// Counts passes, since two can run for one account. Two that overlap take the count through 1, 2,
// 1, 0, and only the first and last steps send the signal.
void CalendarSyncService::setSyncing(const QUuid &accountID, bool syncing)
{
    int &passes = m_passes[accountID];
    passes += syncing ? 1 : -1;
    // Worked out before the removal below, which ends the life of the reference.
    const bool changed = syncing ? passes == 1 : passes == 0;
    if (passes == 0)
        m_passes.remove(accountID);
    if (changed)
        Q_EMIT syncingAccountIDsChanged();
}
