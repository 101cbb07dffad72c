/*
 * Checks the texts shown for dates and times and the edges of days, weeks and months. A
 * ZonedCalendar supplies the zone, the locale and the instants, and a FakeClock holds the present
 * where labels depend on it. Many calls are passed neither, so these objects must exist before the
 * calls and outlive them. Texts with a time are brought to one kind of space before they are
 * compared.
 */
#include "core/support/datehelpers.h"

#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DateHelpersTest, DueLabelNamesNearDaysAndFormatsOthersByYear)
{
    ZonedCalendar zoned("America/New_York");
    FakeClock clock(zoned.at(2026, 12, 12, 10, 0));
    struct Case {
        QDateTime date;
        bool withTime;
        QString label;
    };
    // Near days go by calendar date, not by hours elapsed. From 10:00 on the 12th, 23:00 is 13
    // hours off and still today, while midnight is 14 hours off and already tomorrow. Likewise 4
    // January is only weeks away but shows its year, and the March date, months back in the same
    // year, does not.
    const Case cases[] = {
        { zoned.at(2026, 12, 12, 23, 0), false, u"Today"_s },
        { zoned.at(2026, 12, 13, 0, 0), false, u"Tomorrow"_s },
        { zoned.at(2026, 12, 11, 0, 1), false, u"Yesterday"_s },
        { zoned.at(2026, 3, 5, 9, 30), false, u"Thu, Mar 5"_s },
        { zoned.at(2027, 1, 4, 9, 30), false, u"Jan 4, 2027"_s },
        { zoned.at(2026, 12, 12, 9, 30), true, u"Today, 9:30\u202fAM"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        QString label = DateHelpers::taskDueLabel(c.date, c.withTime);
        // Locale data differ in the space before AM/PM; compare with the narrow one.
        label.replace(u' ', u'\u202f');
        QString expected = c.label;
        expected.replace(u' ', u'\u202f');
        EXPECT_EQ(label, expected);
    }
}

TEST(DateHelpersTest, DueLabelsOfThisYearAndOthersShareOneFormInEveryLocale)
{
    ZonedCalendar zoned("Europe/London");
    FakeClock clock(zoned.at(2026, 12, 12, 10, 0));
    struct Case {
        QLocale locale;
        QString thisYear;
        QString otherYear;
    };
    // The pattern is fixed, whatever order the locale gives its own long dates; only the names
    // of weekdays and months are the locale's.
    const Case cases[] = {
        { QLocale::c(), u"Thu, Dec 17"_s, u"Jan 5, 2027, 12:44"_s },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), u"Thu, Dec 17"_s, u"Jan 5, 2027, 12:44"_s },
        { QLocale(QLocale::English, QLocale::UnitedStates), u"Thu, Dec 17"_s, u"Jan 5, 2027, 12:44\u202fPM"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // This calendar is passed in, so its locale decides the names and the clock style while
        // the zone stays London's.
        const Calendar calendar(zoned.calendar().timeZone(), 1, c.locale);
        EXPECT_EQ(DateHelpers::taskDueLabel(zoned.at(2026, 12, 17, 9, 0), false, calendar), c.thisYear);
        QString label = DateHelpers::taskDueLabel(zoned.at(2027, 1, 5, 12, 44), true, calendar);
        label.replace(u' ', u'\u202f');
        QString expected = c.otherYear;
        expected.replace(u' ', u'\u202f');
        EXPECT_EQ(label, expected);
    }
}

TEST(DateHelpersTest, MediumDatesAndShortTimesFollowTheLocaleWithoutWeekdayOrSeconds)
{
    struct Case {
        QLocale locale;
        QString date;
        QString time;
        QString morning;
    };
    // Hours and minutes on the locale's own clock, never seconds, the C locale's included.
    const Case cases[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), u"Mar 5, 2026"_s, u"2:07\u202fPM"_s, u"9:05\u202fAM"_s },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), u"5 Mar 2026"_s, u"14:07"_s, u"09:05"_s },
        { QLocale(QLocale::German, QLocale::Germany), u"5. März 2026"_s, u"14:07"_s, u"09:05"_s },
        { QLocale(QLocale::Japanese, QLocale::Japan), u"2026年3月5日"_s, u"14:07"_s, u"9:05"_s },
        { QLocale::c(), u"5 Mar 2026"_s, u"14:07"_s, u"09:05"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(DateHelpers::mediumDate(QDate(2026, 3, 5), c.locale), c.date);
        const auto narrow = [](QString text) { return text.replace(u' ', u'\u202f'); };
        // Seconds are cut off, not rounded: 14:07:59 must stay 14:07.
        EXPECT_EQ(narrow(DateHelpers::shortTime(QTime(14, 7, 59), c.locale)), c.time);
        EXPECT_EQ(narrow(DateHelpers::shortTime(QTime(9, 5, 30), c.locale)), c.morning);

        // An instant is shown in the calendar's zone, and with its date in the medium form.
        ZonedCalendar zoned("Europe/Berlin", 2, c.locale);
        const QDateTime instant = zoned.at(2026, 3, 5, 14, 7).addSecs(59);
        EXPECT_EQ(narrow(DateHelpers::shortTime(instant)), c.time);
        // In early March 13:07 UTC is 14:07 in Berlin, so the UTC form of the instant must give
        // the same text.
        EXPECT_EQ(narrow(DateHelpers::shortTime(instant.toUTC(), zoned.calendar())), c.time);
        EXPECT_EQ(narrow(DateHelpers::mediumDateTime(instant)), narrow(c.date + u", "_s + c.time));
    }
}

TEST(DateHelpersTest, WeekMonthAndDayBoundaries)
{
    ZonedCalendar zoned("Europe/Berlin", 2);
    const Calendar calendar = Calendar::current();
    const QDateTime monday = zoned.at(2026, 12, 14, 0, 0);
    EXPECT_EQ(calendar.startOfWeek(monday), monday);
    // Sunday 20 December is the last day of the week that began on Monday the 14th.
    EXPECT_EQ(calendar.startOfWeek(zoned.at(2026, 12, 20, 18, 0)), monday);
    EXPECT_EQ(calendar.startOfMonth(zoned.at(2026, 12, 1)), zoned.at(2026, 12, 1));
    EXPECT_EQ(calendar.startOfMonth(zoned.at(2026, 12, 31, 23, 0)), zoned.at(2026, 12, 1));

    // Clocks go back in Berlin on 25 October 2026, so this day has 25 hours. Its end must be the
    // next midnight less one second; counting 24 hours from the start would stop an hour short.
    const QDateTime end = calendar.endOfDay(zoned.at(2026, 10, 25, 1, 0));
    EXPECT_EQ(end, calendar.endOfDay(zoned.at(2026, 10, 25, 22, 0)));
    EXPECT_EQ(end, zoned.at(2026, 10, 26).addSecs(-1));
    // The end is on a whole second, so an instant in the day's final fraction compares as later
    // than it.
    EXPECT_GT(end.addMSecs(500), end);
}
