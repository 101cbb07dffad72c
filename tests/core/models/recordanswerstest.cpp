/*
 * Checks the answers that accounts and habits work out from their stored fields: initials from a
 * name or an email, and check-ins and streaks from a list of instants. The habit tests run on a
 * fake clock in Berlin time, since a streak depends on what today is and a check-in on where a
 * local day begins. Expected values are built with the same zone helper, so that both sides mean
 * the same midnight.
 */
#include "core/models/habit.h"
#include "core/models/useraccount.h"
#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using UserAccountTest = ServicesFixture;

// Repeated spaces make no empty words and a third word is ignored, so "Ann  Lee  Smith" gives AL.
// A name of blanks alone counts as no name and falls back to the email, of which one letter is
// taken.
TEST_F(UserAccountTest, InitialsComeFromTwoWordsOfTheNameOrElseTheEmail)
{
    struct Case {
        QString displayName;
        QString email;
        QString initials;
    };
    const Case cases[] = {
        { u"ann lee"_s, u"x@example.com"_s, u"AL"_s },
        { u"Ann  Lee  Smith"_s, u"x@example.com"_s, u"AL"_s },
        { u"  ann  "_s, u"x@example.com"_s, u"A"_s },
        { u"ann\tlee"_s, u""_s, u"A"_s }, // only U+0020 separates words
        { u""_s, u"bob@example.com"_s, u"B"_s },
        { u"   "_s, u"carol@example.com"_s, u"C"_s },
        { u""_s, u""_s, u""_s },
        { u"émile zola"_s, u""_s, u"ÉZ"_s },
        { u"e\u0301mile zola"_s, u""_s, u"E\u0301Z"_s }, // a letter with its combining accent stays whole
        { u"\U0001F600 smile"_s, u""_s, u"\U0001F600S"_s }, // so does an emoji
        { u"ßig name"_s, u""_s, u"SSN"_s }, // full case mapping: one character becomes two
        { u"ilya ivanov"_s, u""_s, u"II"_s },
    };
    // Upper-casing ignores the locale: a Turkish default still gives a dotless capital I.
    const QLocale previous;
    // The default locale is shared by the whole process, so it is copied before this line and put
    // back after the loop. The "ilya ivanov" row is the one that would notice: Turkish rules turn
    // i into a dotted capital.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.displayName.toStdString());
        const UserAccount account(c.email, c.displayName);
        EXPECT_EQ(account.initials(), c.initials);
    }
    QLocale::setDefault(previous);
}

// The clock's start is computed with m_zone, so m_zone must be declared first. Today is 10 March
// 2026, 14:00 in Berlin, and at() gives instants in that month, at midnight unless told otherwise.
class HabitTest : public ::testing::Test {
protected:
    ZonedCalendar m_zone { "Europe/Berlin" };
    FakeClock m_clock { m_zone.at(2026, 3, 10, 14, 0) };
    [[nodiscard]] QDateTime at(int day, int hour = 0, int minute = 0) const
    {
        return m_zone.at(2026, 3, day, hour, minute);
    }
};

// A toggle at 15:30 stores 00:00 of that day, so the toggle at 8:00 finds the same day and removes
// it again.
TEST_F(HabitTest, ToggleAddsTheStartOfTheDayAndRemovesOneCheckInOfThatDay)
{
    Habit habit(u"Run"_s, u"figure.run"_s, u"FF9500"_s, 0);
    habit.toggleCheckIn(at(10, 15, 30));
    EXPECT_EQ(habit.checkInDays(), QList<QDateTime> { at(10) });
    EXPECT_TRUE(habit.isCheckedIn(at(10, 23, 59)));
    habit.toggleCheckIn(at(10, 8, 0));
    EXPECT_TRUE(habit.checkInDays().isEmpty());
    EXPECT_FALSE(habit.isCheckedIn(at(10)));

    // Two check-ins on one day: one toggle takes the first and leaves the day checked in.
    habit.setCheckInDays({ at(9, 8), at(10, 18), at(10, 20) });
    habit.toggleCheckIn(at(10, 12));
    EXPECT_EQ(habit.checkInDays(), (QList<QDateTime> { at(9, 8), at(10, 20) }));
    EXPECT_TRUE(habit.isCheckedIn(at(10)));

    // A new day goes to the end of the list.
    habit.toggleCheckIn(at(8, 22));
    EXPECT_EQ(habit.checkInDays(), (QList<QDateTime> { at(9, 8), at(10, 20), at(8) }));
}

TEST_F(HabitTest, ACheckInCountsForItsOwnLocalDay)
{
    Habit habit;
    habit.setCheckInDays({ at(10, 18) });
    EXPECT_TRUE(habit.isCheckedIn(at(10, 0)));
    EXPECT_FALSE(habit.isCheckedIn(at(11, 0)));
    // 23:30 in Berlin is already the next day in Tokyo.
    habit.setCheckInDays({ at(10, 23, 30) });
    // In Tokyo 23:30 Berlin time is 07:30 on 11 March, while the noon asked about is 20:00 on 10
    // March, so the two fall on different days there.
    const Calendar tokyo(QTimeZone("Asia/Tokyo"));
    EXPECT_TRUE(habit.isCheckedIn(at(10, 12)));
    EXPECT_FALSE(habit.isCheckedIn(at(10, 12), tokyo));
    EXPECT_FALSE(habit.isCheckedIn(QDateTime()));
}

// Days are counted back from today, or from yesterday when today has no check-in yet. In the
// repeated row the instants fall on the 10th, 9th and 8th, so the streak is 3; in the last row the
// 11th is skipped and only the 9th counts.
TEST_F(HabitTest, CurrentStreakRunsToTodayOrYesterday)
{
    struct Case {
        const char *what;
        QList<QDateTime> checkIns;
        int streak;
    };
    const Case cases[] = {
        { "none", {}, 0 },
        { "yesterday and the day before", { at(9, 7), at(8, 21) }, 2 },
        { "today only", { at(10, 6) }, 1 },
        { "two days ago", { at(8) }, 0 },
        { "today, yesterday and a gap", { at(10), at(9), at(7), at(6) }, 2 },
        { "repeated and unordered", { at(9), at(10), at(10, 9), at(8), at(9, 20) }, 3 },
        { "tomorrow does not count", { at(11), at(9) }, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Habit habit;
        habit.setCheckInDays(c.checkIns);
        EXPECT_EQ(habit.currentStreak(), c.streak);
    }
}

TEST_F(HabitTest, CurrentStreakCountsCalendarDaysAcrossClockChanges)
{
    // Clocks go forward on 29 March 2026 in Berlin.
    m_clock.set(at(30, 0, 30));
    Habit habit;
    // The 29th has only 23 hours, so dividing elapsed time by 24 hours could lose a day. The four
    // days up to yesterday give 4, and today's check-in makes it 5.
    for (int day = 26; day <= 29; ++day)
        habit.toggleCheckIn(at(day, 23, 45));
    EXPECT_EQ(habit.currentStreak(), 4);
    habit.toggleCheckIn(at(30, 0, 10));
    EXPECT_EQ(habit.currentStreak(), 5);
    ASSERT_FALSE(habit.checkInDays().isEmpty());
    EXPECT_EQ(habit.checkInDays().constLast(), at(30));
}
