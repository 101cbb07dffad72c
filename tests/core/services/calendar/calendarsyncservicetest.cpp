/*
 * Checks the service that copies calendars and events from the system calendar into the store and
 * pushes edits back. A fake source supplies the records, access state and failures, and notes what
 * was fetched and pushed. A test changes the source, runs a pass, then reads accounts, calendars
 * and events from the context. Passes are coroutines whose reads run in the background: waitFor()
 * drives them to their end, and a semaphore holds the reads back where overlap or lifetime
 * matters. Many tests start with one complete pass, so later checks measure a change against known
 * records.
 */
#include "core/services/calendar/calendarsyncservice.h"

#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "tests/core/services/calendar/fakesystemcalendar.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
class CalendarSyncServiceTest : public ServicesFixture {
protected:
    // One event for each calendar, tomorrow and the day after, both well inside the sync window.
    // The calendar ids in the events must match those in the calendar list, or the events would be
    // ignored.
    CalendarSyncServiceTest()
    {
        m_system.calendars = { { u"home"_s, u"Home"_s, u"FF0000"_s }, { u"work"_s, u"Work"_s, u"00FF00"_s } };
        m_system.events = { dto(u"a::1"_s, u"home"_s, u"Dentist"_s, 1), dto(u"b::2"_s, u"work"_s, u"Review"_s, 2) };
    }

    // The stamp counts days from a base a hundred days ago. With the default, lastModified is the
    // same in each record, so a repeated pass sees unchanged events unless a test alters them.
    [[nodiscard]] EventDTO dto(const QString &id, const QString &calendar, const QString &title, int daysFromToday,
                               int stamp = 1) const
    {
        return { id,        calendar, title, day(daysFromToday, 9), day(daysFromToday, 10), false,
                 u"Room"_s, {},       {},    day(-100 + stamp) };
    }
    // Starts in demo mode, so a pass that finds access visibly switches the account to live.
    CalendarAccount *account(const QString &provider = u"apple"_s)
    {
        return context().insert(new CalendarAccount(provider, u"Account"_s, u"demo"_s));
    }
    void sync(CalendarAccount *account) { QCoro::waitFor(m_service.sync(account, context())); }
    // Returns null when nothing matches or the fetch fails. Tests that dereference the result rely
    // on an earlier pass having imported the calendar.
    [[nodiscard]] ExternalCalendar *calendar(const QString &externalID) const
    {
        for (ExternalCalendar *calendar : context().fetch(FetchDescriptor<ExternalCalendar> {}).valueOr({})) {
            if (calendar->externalID() == externalID)
                return calendar;
        }
        return nullptr;
    }
    [[nodiscard]] ExternalEvent *event(const QString &externalID) const
    {
        for (ExternalEvent *event : context().fetch(FetchDescriptor<ExternalEvent> {}).valueOr({})) {
            if (event->externalID() == externalID)
                return event;
        }
        return nullptr;
    }
    // Sorted, because the fetch asks for no order of its own.
    [[nodiscard]] QStringList eventIDs() const
    {
        QStringList ids;
        for (ExternalEvent *event : context().fetch(FetchDescriptor<ExternalEvent> {}).valueOr({}))
            ids.append(event->externalID());
        ids.sort();
        return ids;
    }

    // The service borrows the fake calendar. Members are destroyed in reverse order, so the fake
    // must be declared first to outlive the service and its reads.
    FakeSystemCalendar m_system;
    CalendarSyncService m_service { m_system };
};
} // namespace

TEST_F(CalendarSyncServiceTest, WindowRunsFromOneMonthBeforeTodayToThreeMonthsAfter)
{
    struct Case {
        QDateTime now;
        QDateTime start;
        QDateTime end;
    };
    // The time of day is dropped, and a day the target month lacks becomes its last one: a month
    // before 31 May is 30 April. The end is counted from today and not from the shortened start,
    // so it is 31 August.
    const Case cases[] = {
        { m_calendar.at(2026, 5, 15, 14), m_calendar.at(2026, 4, 15), m_calendar.at(2026, 8, 15) },
        { m_calendar.at(2026, 5, 31, 14), m_calendar.at(2026, 4, 30), m_calendar.at(2026, 8, 31) },
    };
    for (const Case &c : cases) {
        m_clock.set(c.now);
        EXPECT_EQ(m_service.window(), (DateInterval { c.start, c.end }));
    }
}

TEST_F(CalendarSyncServiceTest, FirstPassImportsCalendarsAndEventsAndRecordsNoSyncChange)
{
    startFromEmptyOutbox();
    CalendarAccount *apple = account();
    sync(apple);

    EXPECT_EQ(apple->mode(), u"live"_s);
    EXPECT_EQ(apple->lastSyncAt(), std::optional(m_clock.now()));
    EXPECT_EQ(apple->lastSyncError(), std::nullopt);
    ASSERT_EQ(apple->calendars().size(), 2);
    EXPECT_EQ(calendar(u"home"_s)->name(), u"Home"_s);
    // A newly found calendar is imported one way; edits can be pushed only after the mode is
    // changed to twoWay.
    EXPECT_EQ(calendar(u"home"_s)->syncMode(), u"oneWay"_s);
    EXPECT_EQ(eventIDs(), (QStringList { u"a::1"_s, u"b::2"_s }));
    EXPECT_EQ(event(u"a::1"_s)->calendar(), calendar(u"home"_s));
    EXPECT_EQ(event(u"a::1"_s)->location(), u"Room"_s);
    EXPECT_FALSE(m_service.isSyncing(apple->id()));
    // Lets pending change recording finish first, since checking the outbox too early would find
    // it empty whatever the pass had done.
    settle();
    EXPECT_TRUE(outbox().isEmpty());
}

TEST_F(CalendarSyncServiceTest, LaterPassKeepsTheUsersChoicesAndTakesTheSourcesName)
{
    CalendarAccount *apple = account();
    sync(apple);
    ExternalCalendar *home = calendar(u"home"_s);
    // Stands for a choice made by the user. The source then changes its name and its colour, and
    // the pass takes the name alone.
    home->setColorHex(u"123456"_s);
    home->setSyncMode(u"twoWay"_s);
    m_system.calendars[0].name = u"Family"_s;
    m_system.calendars[0].colorHex = u"ABCDEF"_s;
    sync(apple);

    EXPECT_EQ(home->name(), u"Family"_s);
    EXPECT_EQ(home->colorHex(), u"123456"_s);
    EXPECT_EQ(home->syncMode(), u"twoWay"_s);
    EXPECT_EQ(apple->calendars().size(), 2);
}

TEST_F(CalendarSyncServiceTest, EventsChangeOnlyWithANewStampOrTitle)
{
    CalendarAccount *apple = account();
    sync(apple);
    ExternalEvent *dentist = event(u"a::1"_s);
    // Kept to show at the end that the updates changed this record instead of replacing it.
    const QUuid id = dentist->id();

    // Same stamp and title: a moved time at the source is not copied.
    m_system.events[0].startDate = day(1, 15);
    m_system.events[0].location = u"Elsewhere"_s;
    sync(apple);
    EXPECT_EQ(dentist->startDate(), day(1, 9));
    EXPECT_EQ(dentist->location(), u"Room"_s);

    // A new stamp copies every field, in place.
    m_system.events[0].lastModified = day(-1);
    // The stamp goes from day(-99) to day(-1), which also lets through the time and place that the
    // previous pass left alone.
    sync(apple);
    EXPECT_EQ(dentist->startDate(), day(1, 15));
    EXPECT_EQ(dentist->location(), u"Elsewhere"_s);

    // A new title alone does too.
    m_system.events[0].title = u"Dentist, again"_s;
    // The stamp is the same as in the pass before, so the new end arrives only because the title
    // differs.
    m_system.events[0].endDate = day(1, 17);
    sync(apple);
    EXPECT_EQ(dentist->title(), u"Dentist, again"_s);
    EXPECT_EQ(dentist->endDate(), day(1, 17));
    EXPECT_EQ(event(u"a::1"_s)->id(), id);
}

TEST_F(CalendarSyncServiceTest, EventReportedUnderAnotherCalendarMovesThere)
{
    CalendarAccount *apple = account();
    sync(apple);
    const QUuid id = event(u"a::1"_s)->id();
    // Neither stamp nor title changes here: a different calendar is enough to move the event,
    // although it would not be enough for a new time or place.
    m_system.events[0].calendarExternalID = u"work"_s;
    sync(apple);

    EXPECT_EQ(event(u"a::1"_s)->id(), id);
    EXPECT_EQ(event(u"a::1"_s)->calendar(), calendar(u"work"_s));
    // Still two events, so the move left no copy behind in the old calendar.
    EXPECT_EQ(eventIDs().size(), 2);
}

TEST_F(CalendarSyncServiceTest, PruneDeletesVanishedEventsInsideTheWindowOfFetchedCalendarsOnly)
{
    // The first event starts 60 days ago, before the window that opens a month back. It is
    // imported all the same, because the source reports it.
    m_system.events += { dto(u"old::3"_s, u"home"_s, u"Long ago"_s, -60), dto(u"hidden::4"_s, u"work"_s, u"Hid"_s, 3),
                         dto(u"stray::5"_s, u"nowhere"_s, u"Stray"_s, 1) };
    CalendarAccount *apple = account();
    sync(apple);
    // A stray event of a calendar the account doesn't have is ignored.
    EXPECT_EQ(eventIDs(), (QStringList { u"a::1"_s, u"b::2"_s, u"hidden::4"_s, u"old::3"_s }));
    // Hidden after the import, so its two events are in the store when the next pass no longer
    // asks for that calendar.
    calendar(u"work"_s)->setIsVisible(false);

    // With the source empty, only the dentist event is deleted: it is in the window and its
    // calendar was fetched. Absence means nothing for events that the pass did not ask about.
    m_system.events.clear();
    sync(apple);
    // The old event starts before the window, the work calendar's events were not fetched.
    EXPECT_EQ(eventIDs(), (QStringList { u"b::2"_s, u"hidden::4"_s, u"old::3"_s }));
    ASSERT_FALSE(m_system.eventFetches.isEmpty());
    EXPECT_EQ(m_system.eventFetches.last(), QStringList { u"home"_s });
}

TEST_F(CalendarSyncServiceTest, CalendarsNotToBeImportedAreNeitherFetchedNorPruned)
{
    CalendarAccount *apple = account();
    sync(apple);
    calendar(u"home"_s)->setSyncMode(u"off"_s);
    calendar(u"work"_s)->setIsVisible(false);
    m_system.calendars[0].name = u"Renamed"_s;
    m_system.events.clear();
    // Counted before the second pass, because the first one has already fetched events.
    const int fetchesBefore = int(m_system.eventFetches.size());
    m_clock.advance(60);
    sync(apple);

    // With one calendar off and the other hidden there is nothing to ask for, so no event fetch is
    // made at all.
    EXPECT_EQ(m_system.eventFetches.size(), fetchesBefore);
    EXPECT_EQ(eventIDs().size(), 2);
    // The list of calendars is still read, so a calendar that is off keeps up with its name at the
    // source.
    EXPECT_EQ(calendar(u"home"_s)->name(), u"Renamed"_s);
    // A pass without an event fetch still counts as a success and moves the time of the last sync.
    EXPECT_EQ(apple->lastSyncAt(), std::optional(m_clock.now()));
}

TEST_F(CalendarSyncServiceTest, FailedFetchKeepsTheLastSuccessAndTheEvents)
{
    CalendarAccount *apple = account();
    sync(apple);
    const QDateTime succeeded = m_clock.now();
    m_clock.advance(60);

    // Runs the same checks for a failure in either step, reading the calendars or reading their
    // events.
    for (std::optional<QString> *failure : { &m_system.failCalendars, &m_system.failEvents }) {
        *failure = u"The folder is gone."_s;
        // The source is emptied as well, so a failed pass that still pruned would lose both
        // events.
        m_system.events.clear();
        sync(apple);
        EXPECT_EQ(apple->lastSyncError(), std::optional(u"The folder is gone."_s));
        EXPECT_EQ(apple->lastSyncAt(), std::optional(succeeded));
        EXPECT_EQ(eventIDs().size(), 2);
        // Cleared so that the next round fails for its own reason alone.
        failure->reset();
    }
    // A success removes the error and brings the time of the last sync up to date.
    sync(apple);
    EXPECT_EQ(apple->lastSyncError(), std::nullopt);
    EXPECT_EQ(apple->lastSyncAt(), std::optional(m_clock.now()));
}

TEST_F(CalendarSyncServiceTest, SyncAllRunsOncePerCallAndSkipsDisabledAccounts)
{
    CalendarAccount *enabled = account();
    CalendarAccount *disabled = account();
    disabled->setIsEnabled(false);

    // Holds the first pass in its read, so the second syncAll() is certain to arrive while it is
    // running.
    QSemaphore gate;
    m_system.gate = &gate;
    QCoro::Task<> first = m_service.syncAll(context());
    EXPECT_TRUE(m_service.isSyncingAll());
    QCoro::waitFor(m_service.syncAll(context())); // returns at once
    // A pass needs one permit. The enabled account's read takes the first; the second is left for
    // the direct sync of the disabled account below, as the gate stays in place.
    gate.release(2);
    QCoro::waitFor(first);
    EXPECT_FALSE(m_service.isSyncingAll());
    // A single read shows both that the overlapping call did nothing and that the disabled account
    // was skipped.
    EXPECT_EQ(m_system.calendarFetches, 1);
    EXPECT_TRUE(enabled->lastSyncAt());
    EXPECT_FALSE(disabled->lastSyncAt());

    // Only syncAll() looks at whether an account is enabled; asking for one account directly syncs
    // it regardless.
    sync(disabled);
    EXPECT_TRUE(disabled->lastSyncAt());
}

TEST_F(CalendarSyncServiceTest, AServiceGoneBeforeItsFetchReturnsLeavesTheAccountAlone)
{
    CalendarAccount *pending = account();
    QSemaphore gate;
    m_system.gate = &gate;
    // On the heap, so that it can be destroyed while its pass is still unfinished.
    auto service = std::make_unique<CalendarSyncService>(m_system);
    QCoro::Task<> sync = service->syncAll(context());

    // The read may end before the service goes, which waits for it; the pass hears of it later.
    gate.release(2);
    // The gate must be open by now: reset() blocks this thread until the read has ended, and a
    // read still waiting for a permit would never end.
    service.reset();
    // The coroutine outlives its service. It has to finish without writing to the account or
    // importing anything.
    QCoro::waitFor(sync);

    EXPECT_FALSE(pending->lastSyncAt());
    EXPECT_TRUE(calendar(u"home"_s) == nullptr);
}

// The calendar is lent to the service: its owner lets it go once the service is gone, so no read
// of it may still run then (a pass in the pool read a destroyed calendar and aborted the program).
TEST_F(CalendarSyncServiceTest, AServiceGoesOnlyOnceTheReadsItStartedHaveEnded)
{
    CalendarAccount *apple = account();
    QSemaphore gate;
    m_system.gate = &gate;
    auto service = std::make_unique<CalendarSyncService>(m_system);
    QCoro::Task<> pass = service->sync(apple, context());
    // Waits until the read is really under way; destroying the service before that would leave
    // nothing to wait for, and the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_system.calendarFetchesRunning == 1; }, 5000));

    // The read is slow: it ends a while after the service was asked to go.
    std::thread slowRead([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.release();
    });
    service.reset();
    // Checked right after reset() returns, the first moment at which the owner may let the
    // calendar go. An ASSERT would be wrong here: returning early would destroy a thread that was
    // not joined, which ends the program.
    EXPECT_EQ(m_system.calendarFetchesRunning, 0);
    slowRead.join();
    QCoro::waitFor(pass);
    // The read ended normally, but with its service gone the pass records no success.
    EXPECT_FALSE(apple->lastSyncAt());
}

// Passes of one account overlap when the user changes its calendars quickly: it is syncing
// until the last of them ends, whichever ends first.
TEST_F(CalendarSyncServiceTest, AnAccountSyncsUntilItsLastPassEnds)
{
    CalendarAccount *apple = account();
    QSemaphore gate;
    m_system.gate = &gate;
    // Both passes start before a permit exists, so they are certain to overlap.
    QCoro::Task<> first = m_service.sync(apple, context());
    QCoro::Task<> second = m_service.sync(apple, context());
    EXPECT_TRUE(m_service.isSyncing(apple->id()));

    gate.release();
    // One permit lets one of the two passes finish, and either may get it. The time of the last
    // sync shows that one is done, without assuming which.
    ASSERT_TRUE(QTest::qWaitFor([apple] { return apple->lastSyncAt().has_value(); }, 5000));
    EXPECT_TRUE(m_service.isSyncing(apple->id()));
    // The account appears once, however many of its passes are running, and stays until the last
    // one ends.
    EXPECT_EQ(m_service.syncingAccountIDs(), QSet<QUuid> { apple->id() });

    gate.release();
    QCoro::waitFor(first);
    QCoro::waitFor(second);
    EXPECT_FALSE(m_service.isSyncing(apple->id()));
    EXPECT_TRUE(m_service.syncingAccountIDs().isEmpty());
}

TEST_F(CalendarSyncServiceTest, SampleCalendarGivesWayWhenTheProviderTurnsLive)
{
    // Without access the provider reports demo mode, and the ids in samples mark which calendars
    // are its own examples.
    m_system.access = false;
    m_system.samples = { u"sample"_s };
    m_system.calendars = { { u"sample"_s, u"Personal"_s, u"FF2D55"_s } };
    m_system.events = { dto(u"yoga::1"_s, u"sample"_s, u"Yoga"_s, 2) };
    CalendarAccount *apple = account();
    sync(apple);
    EXPECT_EQ(apple->mode(), u"demo"_s);
    EXPECT_EQ(eventIDs(), QStringList { u"yoga::1"_s });

    // Access arrives and the source now lists a different calendar, as when a real folder is
    // chosen.
    m_system.access = true;
    m_system.calendars = { { u"home"_s, u"Home"_s, u"FF0000"_s } };
    m_system.events = { dto(u"a::1"_s, u"home"_s, u"Dentist"_s, 1) };
    sync(apple);
    EXPECT_EQ(apple->mode(), u"live"_s);
    // The sample calendar is removed along with its event, while the account itself stays and goes
    // on with the live calendar.
    EXPECT_EQ(calendar(u"sample"_s), nullptr);
    EXPECT_EQ(eventIDs(), QStringList { u"a::1"_s });
}

TEST_F(CalendarSyncServiceTest, SeedingCreatesTheDefaultAccountsOnce)
{
    m_system.access = false;
    // Returns true because accounts were created; the second call below finds them and returns
    // false.
    EXPECT_TRUE(m_service.seedAccountsIfNeeded(context()));
    const QList<CalendarAccount *> accounts = context().fetch(FetchDescriptor<CalendarAccount> {}).valueOr({});
    ASSERT_EQ(accounts.size(), 3);
    // Provider, name, mode and enabled flag, in the order the accounts are fetched. Only the
    // system calendar starts enabled, so syncAll() leaves the other two alone until they are
    // switched on.
    const QStringList expected[] = { { u"apple"_s, u"System Calendar"_s, u"demo"_s, u"1"_s },
                                     { u"google"_s, u"Google Calendar"_s, u"demo"_s, u"0"_s },
                                     { u"work"_s, u"Work Calendar"_s, u"demo"_s, u"0"_s } };
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ((QStringList { accounts[i]->provider(), accounts[i]->displayName(), accounts[i]->mode(),
                                 QString::number(accounts[i]->isEnabled()) }),
                  expected[i]);
    }
    EXPECT_FALSE(m_service.seedAccountsIfNeeded(context()));
    EXPECT_EQ(context().fetch(FetchDescriptor<CalendarAccount> {}).valueOr({}).size(), 3);
}

TEST_F(CalendarSyncServiceTest, AChosenCalendarIsReadWithoutTheIntegrationsPaneHavingMadeItsAccount)
{
    // Nothing chosen: an empty store stays empty.
    m_system.access = false;
    // With neither an account nor access, a pass must not create accounts as a side effect.
    QCoro::waitFor(m_service.syncAll(context()));
    EXPECT_TRUE(context().fetch(FetchDescriptor<CalendarAccount> {}).valueOr({}).isEmpty());
    EXPECT_TRUE(eventIDs().isEmpty());

    m_system.access = true;
    // Now that there is access, syncAll() makes the accounts itself and imports in the same call.
    QCoro::waitFor(m_service.syncAll(context()));
    EXPECT_EQ(eventIDs(), (QStringList { u"a::1"_s, u"b::2"_s }));
    // The pane finds the accounts made.
    EXPECT_FALSE(m_service.seedAccountsIfNeeded(context()));
}

TEST_F(CalendarSyncServiceTest, SeedingMovesARetiredAccountToTheWorkProvider)
{
    CalendarAccount *legacy = account(u"notion"_s);
    CalendarAccount *apple = account();
    auto *notionCalendar = new ExternalCalendar(u"notion-db"_s, u"Docs"_s);
    notionCalendar->setAccount(apple); // whatever account it belongs to
    // Neither this calendar nor the first event below is tied to the retired account: the calendar
    // belongs to another account and the event has no calendar. Both must go all the same, while
    // the other loose event stays.
    context().insert(notionCalendar);
    context().insert(new ExternalEvent(u"notion-page::1"_s, u"Page"_s, day(1), day(1), false));
    context().insert(new ExternalEvent(u"kept::1"_s, u"Kept"_s, day(1), day(1), false));

    // False although records were changed: the result tells only whether accounts were created. As
    // accounts exist already, the defaults are not added either.
    EXPECT_FALSE(m_service.seedAccountsIfNeeded(context()));
    EXPECT_EQ(legacy->provider(), u"work"_s);
    EXPECT_EQ(legacy->displayName(), u"Work Calendar"_s);
    EXPECT_EQ(calendar(u"notion-db"_s), nullptr);
    EXPECT_EQ(eventIDs(), QStringList { u"kept::1"_s });
}

TEST_F(CalendarSyncServiceTest, OnlyTwoWayEventsOfThisComputersCalendarsMayBePushed)
{
    CalendarAccount *apple = account();
    CalendarAccount *google = account(u"google"_s);
    sync(apple);
    ExternalCalendar *home = calendar(u"home"_s);
    ExternalEvent *dentist = event(u"a::1"_s);
    // Two way like the calendar that may be pushed to, so that only the provider of its account
    // rules it out.
    auto *sample = new ExternalCalendar(u"g"_s, u"G"_s);
    sample->setAccount(google);
    sample->setSyncMode(u"twoWay"_s);
    context().insert(sample);
    auto *googleEvent = context().insert(new ExternalEvent(u"g::1"_s, u"G"_s, day(1), day(1), false));
    googleEvent->setCalendar(sample);
    // Has no calendar, and so neither a sync mode nor an account to push through.
    auto *loose = context().insert(new ExternalEvent(u"l::1"_s, u"L"_s, day(1), day(1), false));

    EXPECT_FALSE(m_service.canPushEdits(*dentist)); // oneWay
    home->setSyncMode(u"twoWay"_s);
    EXPECT_TRUE(m_service.canPushEdits(*dentist));
    EXPECT_FALSE(m_service.canPushEdits(*googleEvent));
    EXPECT_FALSE(m_service.canPushEdits(*loose));
    // Losing access blocks the same event that was allowed a moment ago; the answer follows the
    // current state of the source.
    m_system.access = false;
    EXPECT_FALSE(m_service.canPushEdits(*dentist));

    const QDateTime stamp = dentist->lastModified();
    // pushEdit() applies the rule itself and does not rely on the caller having asked. It returns
    // false before anything reaches the source, and title and stamp stay as they were.
    EXPECT_FALSE(QCoro::waitFor(m_service.pushEdit(dentist, { u"New"_s, day(2, 9), day(2, 10) }, context())));
    EXPECT_EQ(dentist->title(), u"Dentist"_s);
    EXPECT_EQ(dentist->lastModified(), stamp);
    EXPECT_TRUE(m_system.pushed.isEmpty());
}

TEST_F(CalendarSyncServiceTest, SuccessfulPushWritesTheRecordAndOneActivityEntry)
{
    CalendarAccount *apple = account();
    sync(apple);
    calendar(u"home"_s)->setSyncMode(u"twoWay"_s);
    ExternalEvent *dentist = event(u"a::1"_s);
    // Emptied after the import and the change of mode, so a change found later could come only
    // from the push.
    startFromEmptyOutbox();

    EXPECT_TRUE(QCoro::waitFor(m_service.pushEdit(dentist, { u"Dentist, later"_s, day(2, 9), day(2, 11) }, context())));

    ASSERT_EQ(m_system.pushed.size(), 1);
    // The record sent carries the new title and times under the unchanged ids, which is how the
    // source finds the event to change.
    const EventDTO &sent = m_system.pushed.first();
    EXPECT_EQ(sent.externalID, u"a::1"_s);
    EXPECT_EQ(sent.calendarExternalID, u"home"_s);
    EXPECT_EQ(sent.title, u"Dentist, later"_s);
    EXPECT_EQ(sent.startDate, day(2, 9));
    EXPECT_EQ(dentist->title(), u"Dentist, later"_s);
    EXPECT_EQ(dentist->endDate(), day(2, 11));
    // The stamp is set to the time of the push and no longer matches the one the source reported
    // before.
    EXPECT_EQ(dentist->lastModified(), m_clock.now());
    const QList<ActivityEvent *> entries = context().fetch(FetchDescriptor<ActivityEvent> {}).valueOr({});
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->entityKind(), u"calendar"_s);
    EXPECT_EQ(entries[0]->action(), u"edited"_s);
    EXPECT_EQ(entries[0]->detail(), u"Pushed to System Calendar"_s);
    EXPECT_EQ(entries[0]->entityTitle(), u"Dentist, later"_s);
    // The entry stays on this computer: it is marked as not shared, and neither it nor the edited
    // event reaches the outbox.
    EXPECT_FALSE(entries[0]->isShared());
    settle();
    EXPECT_TRUE(outbox().isEmpty());
}

TEST_F(CalendarSyncServiceTest, FailedPushLeavesTheRecordAndReportsOnTheAccount)
{
    CalendarAccount *apple = account();
    sync(apple);
    calendar(u"home"_s)->setSyncMode(u"twoWay"_s);
    ExternalEvent *dentist = event(u"a::1"_s);
    // Stamp and last sync time are noted first, to show that a failed push changes neither.
    const QDateTime stamp = dentist->lastModified();
    const std::optional<QDateTime> lastSync = apple->lastSyncAt();
    m_system.failPush = u"“home.ics” changed since it was last read."_s;

    EXPECT_FALSE(QCoro::waitFor(m_service.pushEdit(dentist, { u"Mine"_s, day(2, 9), day(2, 11) }, context())));

    EXPECT_EQ(dentist->title(), u"Dentist"_s);
    EXPECT_EQ(dentist->startDate(), day(1, 9));
    EXPECT_EQ(dentist->lastModified(), stamp);
    // The message from the source is stored on the account as it is, in the same field that a
    // failed pass uses.
    EXPECT_EQ(apple->lastSyncError(), m_system.failPush);
    EXPECT_EQ(apple->lastSyncAt(), lastSync);
    // Nothing was changed at the source, so nothing is logged.
    EXPECT_TRUE(context().fetch(FetchDescriptor<ActivityEvent> {}).valueOr({}).isEmpty());
}

TEST_F(CalendarSyncServiceTest, FilesLeftOutAreKeptPerCalendarUntilAPassReadsThem)
{
    const UnreadFileDTO bad { u"home"_s, u"/cal/home/bad.ics"_s, u"“/cal/home/bad.ics” could not be read"_s };
    m_system.unreadFiles = { bad };
    CalendarAccount *apple = account();
    // Connected before the first pass, so that its announcement is counted too.
    const QSignalSpy changes(&m_service, &CalendarSyncService::calendarProblemsChanged);
    sync(apple);
    // The pass succeeds with the rest of the calendar, and the calendar knows what it left out.
    EXPECT_FALSE(apple->lastSyncError().has_value());
    EXPECT_EQ(eventIDs(), (QStringList { u"a::1"_s, u"b::2"_s }));
    // The source names the calendar by its external id, while the service is asked with the id of
    // the stored record.
    EXPECT_EQ(m_service.unreadFiles(calendar(u"home"_s)->id()), QList<UnreadFileDTO> { bad });
    EXPECT_TRUE(m_service.unreadFiles(calendar(u"work"_s)->id()).isEmpty());
    EXPECT_EQ(changes.count(), 1);

    sync(apple); // the same files again: nothing new to announce
    EXPECT_EQ(changes.count(), 1);

    m_system.unreadFiles.clear();
    sync(apple);
    EXPECT_TRUE(m_service.unreadFiles(calendar(u"home"_s)->id()).isEmpty());
    // A list that becomes empty is a change as well, so it is announced like a new problem.
    EXPECT_EQ(changes.count(), 2);

    // A calendar no longer imported is no longer read, so it has nothing left out.
    m_system.unreadFiles = { bad };
    sync(apple);
    // The pass before has just listed the file again, so the empty result below comes from
    // switching the calendar off and not from the earlier clearing.
    calendar(u"home"_s)->setSyncMode(u"off"_s);
    sync(apple);
    EXPECT_TRUE(m_service.unreadFiles(calendar(u"home"_s)->id()).isEmpty());
}

TEST_F(CalendarSyncServiceTest, AFileReadInPartIsNamedUntilAPassReadsItWhole)
{
    const QString hostile = u"/calendars/work/000-ticks.ics"_s;
    // Pairs the external id of a calendar with the path of a file. These files are kept apart from
    // the unread ones but follow the same rules: listed per calendar, and announced only when the
    // list changes.
    m_system.cutFiles = { { u"work"_s, hostile } };
    CalendarAccount *apple = account();
    const QSignalSpy changes(&m_service, &CalendarSyncService::calendarProblemsChanged);
    sync(apple);
    // Reading a file in part does not make the pass fail; only the calendar concerned shows it.
    EXPECT_FALSE(apple->lastSyncError().has_value());
    EXPECT_EQ(m_service.cutFiles(calendar(u"work"_s)->id()), QStringList { hostile });
    EXPECT_TRUE(m_service.cutFiles(calendar(u"home"_s)->id()).isEmpty());
    EXPECT_EQ(changes.count(), 1);

    sync(apple);
    EXPECT_EQ(changes.count(), 1);

    m_system.cutFiles.clear();
    sync(apple);
    // The path goes once a pass reads the calendar without reporting it, and that counts as the
    // second change.
    EXPECT_TRUE(m_service.cutFiles(calendar(u"work"_s)->id()).isEmpty());
    EXPECT_EQ(changes.count(), 2);
}
