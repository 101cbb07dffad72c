/*
 * Checks how external events are filtered, grouped by day and worded for display. The fixture
 * inserts accounts, calendars and events straight into the model context, with no sync pass
 * involved, and hands them to the static functions of CalendarExternal. Filtering and grouping are
 * compared as lists of titles, so both membership and order are checked. Dates are counted from
 * the fixture's fixed today, except in the locale test, which sets up a zone and locale for each
 * case.
 */
#include "core/services/calendar/calendarexternal.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class CalendarExternalTest : public ServicesFixture {
protected:
    // Makes a new account for each calendar, so disabling one account leaves the other calendars
    // alone. The name also serves as the external id.
    ExternalCalendar *calendar(const QString &name, bool enabled = true)
    {
        auto *account = context().insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s));
        account->setIsEnabled(enabled);
        auto *calendar = new ExternalCalendar(name, name, u"FF0000"_s);
        calendar->setAccount(account);
        return context().insert(calendar);
    }
    ExternalEvent *event(const QString &title, const QDateTime &start, const QDateTime &end, bool allDay,
                         ExternalCalendar *in = nullptr)
    {
        auto *event = context().insert(new ExternalEvent(title, title, start, end, allDay));
        event->setCalendar(in);
        return event;
    }
    static QStringList titles(const QList<ExternalEvent *> &events)
    {
        QStringList titles;
        for (const ExternalEvent *event : events)
            titles.append(event->title());
        return titles;
    }
};
} // namespace

TEST_F(CalendarExternalTest, OnlyEventsOfShownCalendarsOfEnabledAccountsAreVisible)
{
    ExternalCalendar *shown = calendar(u"shown"_s);
    ExternalCalendar *hidden = calendar(u"hidden"_s);
    hidden->setIsVisible(false);
    ExternalCalendar *off = calendar(u"off"_s);
    off->setSyncMode(u"off"_s);
    ExternalCalendar *disabled = calendar(u"disabled"_s, false);
    auto *orphan = context().insert(new ExternalCalendar(u"orphan"_s, u"orphan"_s));
    QList<ExternalEvent *> events;
    // Each event is titled after its calendar, so the titles that survive name the calendars that
    // passed. The null entry stands for an event without a calendar; the cast gives the braced
    // list a single element type.
    for (ExternalCalendar *in : { shown, hidden, off, disabled, orphan, static_cast<ExternalCalendar *>(nullptr) })
        events.append(event(in ? in->name() : u"none"_s, day(0, 9), day(0, 10), false, in));

    EXPECT_EQ(titles(CalendarExternal::visibleEvents(events, true)), QStringList { u"shown"_s });
    EXPECT_TRUE(CalendarExternal::visibleEvents(events, false).isEmpty());
}

TEST_F(CalendarExternalTest, DaysListTimedEventsOnTheirStartAndAllDayEventsOnEveryDay)
{
    // The order is deliberately mixed: nine comes before eight, and the longest event sits in the
    // middle. The trip ends a second before midnight and so covers days 1 and 2, not day 3.
    const QList<ExternalEvent *> events {
        event(u"late"_s, day(0, 22), day(1, 2), false), event(u"trip"_s, day(1), day(3).addSecs(-1), true),
        event(u"to midnight"_s, day(1), day(4), true),  event(u"long"_s, day(-10), day(80), true),
        event(u"nine"_s, day(1, 9), day(1, 10), false), event(u"eight"_s, day(1, 8), day(1, 9), false),
    };
    QSet<QDateTime> days;
    for (int d = -10; d <= 80; ++d)
        days.insert(day(d));
    days.insert(day(90));
    const auto byDay = CalendarExternal::eventsByDay(events, days);

    // The late event runs until 02:00 on day 1 but is listed on day 0 alone, where it starts.
    EXPECT_EQ(titles(byDay.value(day(0))), (QStringList { u"long"_s, u"late"_s }));
    // All-day events first, each kind by start; equal starts keep their order.
    EXPECT_EQ(titles(byDay.value(day(1))),
              (QStringList { u"long"_s, u"trip"_s, u"to midnight"_s, u"eight"_s, u"nine"_s }));
    EXPECT_EQ(titles(byDay.value(day(2))), (QStringList { u"long"_s, u"trip"_s, u"to midnight"_s }));
    // An all-day event ending exactly at midnight also covers that day.
    EXPECT_EQ(titles(byDay.value(day(4))), (QStringList { u"long"_s, u"to midnight"_s }));
    // Sixty days from its first: the 49th day after today is the last one listed.
    EXPECT_TRUE(byDay.contains(day(49)));
    // Day 50 was asked for and lies inside the long event, but the sixty listed days run from -10
    // to -10 + 59 = 49. A day with nothing to list has no entry at all.
    EXPECT_FALSE(byDay.contains(day(50)));
    EXPECT_FALSE(byDay.contains(day(90)));
    EXPECT_TRUE(CalendarExternal::eventsByDay(events, {}).isEmpty());
}

TEST_F(CalendarExternalTest, DisplayHelpersFallBackWithoutCalendar)
{
    ExternalEvent *loose = event(u"loose"_s, day(0, 9), day(0, 9), false);
    EXPECT_EQ(CalendarExternal::calendarName(*loose), u"Calendar"_s);
    EXPECT_EQ(CalendarExternal::providerKey(*loose), QString());
    EXPECT_EQ(CalendarExternal::displayColor(*loose), QColor(u"#5AC8FA"_s));
    // Start and end are equal, so a single time is shown instead of a range.
    EXPECT_EQ(CalendarExternal::timeRangeText(*loose), u"9:00 AM"_s);

    ExternalEvent *held = event(u"held"_s, day(0, 9), day(0, 10, 30), false, calendar(u"Home"_s));
    EXPECT_EQ(CalendarExternal::calendarName(*held), u"Home"_s);
    EXPECT_EQ(CalendarExternal::providerKey(*held), u"apple"_s);
    EXPECT_EQ(CalendarExternal::displayColor(*held), QColor(u"#FF0000"_s));
    EXPECT_EQ(CalendarExternal::timeRangeText(*held), u"9:00 AM – 10:30 AM"_s);
    EXPECT_EQ(CalendarExternal::timeRangeText(*event(u"a"_s, day(0), day(1), true)), u"All-day"_s);
}

TEST_F(CalendarExternalTest, TimeRangesShowHoursAndMinutesOnTheLocaleClock)
{
    struct Case {
        QLocale locale;
        QString range;
    };
    const Case cases[] = {
        { QLocale::c(), u"10:00 – 11:30"_s },
        { QLocale(QLocale::English, QLocale::UnitedStates), u"10:00\u202fAM – 11:30\u202fAM"_s },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), u"10:00 – 11:30"_s },
        { QLocale(QLocale::German, QLocale::Germany), u"10:00 – 11:30"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        ZonedCalendar zoned("Europe/Berlin", 2, c.locale);
        // The extra seconds must neither show nor round up: 11:30:45 is still 11:30.
        ExternalEvent *meeting = event(u"meeting"_s, zoned.at(2026, 3, 11, 10, 0).addSecs(15),
                                       zoned.at(2026, 3, 11, 11, 30).addSecs(45), false);
        QString range = CalendarExternal::timeRangeText(*meeting);
        // Accepts a plain space before AM as well as the narrow no-break space, by turning the
        // first into the second before comparing.
        range.replace(u" AM"_s, u"\u202fAM"_s);
        EXPECT_EQ(range, c.range);
    }
}
