/*
 * Checks the popover of an imported event: its texts, when the event may be edited, and how a save
 * reaches the calendar file and the stored record. The fixture writes a calendar folder, imports
 * it with one sync and makes the calendar two-way, so the tests work on records with real files
 * behind them. Each test finds an event by title, gives it to the controller, then reads the texts
 * or saves and waits for the finished signal.
 */
#include "app/integrations/externaleventpopovercontroller.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Now is Wednesday, 11 March 2026, 10:00 in Berlin; the calendar on this computer holds the
// floating breakfast of 12 March, 08:30 to 09:30, and the ski trip of 13 to 15 March.
class ExternalEventPopoverTest : public ServicesFixture {
protected:
    // The order matters: the files must exist before the sync reads them, and the calendar made
    // two-way at the end exists only once waitFor() has run the import to its end.
    ExternalEventPopoverTest()
    {
        m_calendarFile = m_files.collection(u"cals/home"_s, { u"floating.ics"_s, u"all-day.ics"_s }, u"Home"_s);
        m_provider.setSources({ m_files.path(u"cals"_s) });
        auto *account = context().insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s));
        QCoro::waitFor(m_sync.sync(account, context()));
        account->calendars().constFirst()->setSyncMode(u"twoWay"_s);
    }
    // Gives null when no title matches; a failed fetch counts as an empty store.
    [[nodiscard]] ExternalEvent *event(const QString &title) const
    {
        for (ExternalEvent *event : context().fetch<ExternalEvent>().valueOr({})) {
            if (event->title() == title)
                return event;
        }
        return nullptr;
    }
    // The spy is set up before the call because a save may finish within it, and wait() notices
    // later signals only. False means either that the save reported failure or that nothing came
    // within five seconds.
    bool save(const QString &title, const QDateTime &start, const QDateTime &end)
    {
        QSignalSpy finished(&m_controller, &ExternalEventPopoverController::finished);
        m_controller.save(title, start, end);
        if (finished.isEmpty() && !finished.wait(5000))
            return false;
        return finished.first().first().toBool();
    }

    // Members are built in this order and destroyed in reverse, so the controller comes last and
    // goes before the sync service and theme it was given.
    CalendarFixtures m_files;
    QString m_calendarFile;
    ThemeManager m_theme { m_defaults };
    AppleCalendarProvider m_provider;
    CalendarSyncService m_sync { m_provider };
    ExternalEventPopoverController m_controller { context(), m_sync, m_theme };
};
} // namespace

TEST_F(ExternalEventPopoverTest, TimedEventOfATwoWayCalendarIsEditableAllDayOneIsNot)
{
    m_controller.setEvent(event(u"Breakfast wherever I am"_s));
    EXPECT_TRUE(m_controller.isEditable());
    EXPECT_EQ(m_controller.syncLabel(), u"Two-way"_s);
    EXPECT_EQ(m_controller.fullTimeText(), u"3/12/26 · 8:30 AM – 9:30 AM"_s);
    EXPECT_EQ(m_controller.startText(), u"2026-03-12 08:30"_s);
    EXPECT_EQ(m_controller.endText(), u"2026-03-12 09:30"_s);
    EXPECT_FALSE(m_controller.canSave(u" \t "_s));
    EXPECT_TRUE(m_controller.canSave(u"Brunch"_s));

    // Both events belong to the same two-way calendar, so the label stays and only the all-day
    // event's own kind rules out editing.
    m_controller.setEvent(event(u"Ski trip"_s));
    EXPECT_FALSE(m_controller.isEditable());
    EXPECT_EQ(m_controller.syncLabel(), u"Two-way"_s);
    EXPECT_EQ(m_controller.timeSymbol(), u"calendar"_s);
    EXPECT_EQ(m_controller.fullTimeText(), u"Friday, March 13, 2026"_s);
}

TEST_F(ExternalEventPopoverTest, SavingWritesTheFileThenTheRecordAndClampsTheEnd)
{
    ExternalEvent *breakfast = event(u"Breakfast wherever I am"_s);
    m_controller.setEvent(breakfast);
    // The end given, day(1, 10), lies before the start, day(1, 11). The save still succeeds and
    // moves the end up to the start, and the blanks around the title are dropped.
    EXPECT_TRUE(save(u"  Brunch \n"_s, day(1, 11), day(1, 10)));

    EXPECT_EQ(breakfast->title(), u"Brunch"_s);
    EXPECT_EQ(breakfast->startDate(), day(1, 11));
    EXPECT_EQ(breakfast->endDate(), day(1, 11));
    EXPECT_TRUE(CalendarFixtures::contentsOf(m_calendarFile + u"/floating.ics"_s).contains("SUMMARY:Brunch"));
    EXPECT_FALSE(m_controller.isPushing());
}

TEST_F(ExternalEventPopoverTest, FailedPushLeavesTheRecordAsItWas)
{
    ExternalEvent *breakfast = event(u"Breakfast wherever I am"_s);
    const QDateTime start = breakfast->startDate();
    // Another program changes the file after the import.
    QByteArray theirs = CalendarFixtures::contentsOf(m_calendarFile + u"/floating.ics"_s);
    // Only one digit of the time stamp changes and the length stays the same, so comparing file
    // sizes would not reveal the change.
    theirs.replace("DTSTAMP:20260101T000000Z", "DTSTAMP:20260102T000000Z");
    CalendarFixtures::write(m_calendarFile + u"/floating.ics"_s, theirs);
    m_controller.setEvent(breakfast);

    EXPECT_FALSE(save(u"Mine"_s, day(1, 11), day(1, 12)));
    EXPECT_EQ(breakfast->title(), u"Breakfast wherever I am"_s);
    EXPECT_EQ(breakfast->startDate(), start);
    EXPECT_TRUE(breakfast->calendar()->account()->lastSyncError()->contains(u"changed since it was last read"_s));
    // The other program's text must survive byte for byte: a refused save writes nothing to the
    // file.
    EXPECT_EQ(CalendarFixtures::contentsOf(m_calendarFile + u"/floating.ics"_s), theirs);
}
