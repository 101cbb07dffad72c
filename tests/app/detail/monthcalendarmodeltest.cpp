/*
 * Checks a month grid whose rows are days and whose roles tell today, the selection, the cursor
 * and membership of the shown month. The first weekday decides which date row 0 holds, so the
 * tests work out the other rows from that date. Cursor moves change the shown month but leave the
 * selection alone, whereas setting the selection brings the cursor and the month along.
 */
#include "app/detail/monthcalendarmodel.h"

#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026; the month begins on a Sunday.
class MonthCalendarModelTest : public ServicesFixture {
protected:
    [[nodiscard]] static QDate dayAt(const MonthCalendarModel &model, int row)
    {
        return model.data(model.index(row), MonthCalendarModel::DateRole).toDateTime().date();
    }
    [[nodiscard]] static bool flagAt(const MonthCalendarModel &model, int row, MonthCalendarModel::Role role)
    {
        return model.data(model.index(row), role).toBool();
    }

    MonthCalendarModel m_model;
    QAbstractItemModelTester m_tester { &m_model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(MonthCalendarModelTest, WeeksStartOnThePreferenceOrTheSystemsFirstWeekday)
{
    struct Case {
        const char *name;
        int systemFirstWeekday;
        int setting;
        QDate firstShown;
        QString firstName;
    };
    // Settings 1, 2 and 7 mean Sunday, Monday and Saturday, and 0 defers to the system. Since 1
    // March is a Sunday, a Monday start goes back six days to 23 February and a Saturday start one
    // day to 28 February. The system's day differs from each explicit setting, so a match proves
    // that the setting won.
    const Case cases[] = {
        { "Sunday preferred", 2, 1, QDate(2026, 3, 1), u"Sun"_s },
        { "Monday preferred", 1, 2, QDate(2026, 2, 23), u"Mon"_s },
        { "Saturday preferred", 1, 7, QDate(2026, 2, 28), u"Sat"_s },
        { "system's Sunday", 1, 0, QDate(2026, 3, 1), u"Sun"_s },
        { "system's Monday", 2, 0, QDate(2026, 2, 23), u"Mon"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ZonedCalendar system("Europe/Berlin", c.systemFirstWeekday);
        MonthCalendarModel model;
        model.setFirstWeekday(c.setting);

        EXPECT_EQ(dayAt(model, 0), c.firstShown);
        EXPECT_EQ(model.weekdayNames().size(), 7);
        EXPECT_EQ(model.weekdayNames().value(0), c.firstName);
        EXPECT_EQ(Calendar::weekday(dayAt(model, 7)), Calendar::weekday(c.firstShown));
        // With one row per day, the distance in days is the row: 16 from 23 February, 10 from 1
        // March.
        const int todayRow = int(c.firstShown.daysTo(QDate(2026, 3, 11)));
        EXPECT_TRUE(flagAt(model, todayRow, MonthCalendarModel::TodayRole));
        EXPECT_TRUE(flagAt(model, todayRow, MonthCalendarModel::SelectedRole));
        EXPECT_EQ(flagAt(model, 0, MonthCalendarModel::InMonthRole), c.firstShown.month() == 3);
    }
}

TEST_F(MonthCalendarModelTest, ChangingThePreferenceRedrawsTheShownMonth)
{
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy names(&m_model, &MonthCalendarModel::firstWeekdayChanged);

    m_settings.setFirstWeekday(2);
    // The test passes the stored setting on to the model itself. One change must give exactly one
    // reset and one signal for the names.
    m_model.setFirstWeekday(int(m_settings.firstWeekday()));

    EXPECT_EQ(dayAt(m_model, 0), QDate(2026, 2, 23));
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(names.size(), 1);
}

TEST_F(MonthCalendarModelTest, TheCursorWalksAcrossMonthsAndLeavesTheSelection)
{
    m_model.setFirstWeekday(2);
    m_model.setSelectedDate(QDate(2026, 3, 31));

    m_model.moveCursor(1);
    EXPECT_EQ(m_model.cursorDate(), QDate(2026, 4, 1));
    EXPECT_EQ(m_model.title(), u"April 2026"_s);
    // April 2026 begins on a Wednesday, so with Monday first row 0 is 30 March. Row 1 is the
    // selected 31 March, outside the month, and row 2 is the cursor on 1 April.
    EXPECT_EQ(dayAt(m_model, 0), QDate(2026, 3, 30));
    EXPECT_TRUE(flagAt(m_model, 1, MonthCalendarModel::SelectedRole));
    EXPECT_FALSE(flagAt(m_model, 1, MonthCalendarModel::InMonthRole));
    EXPECT_TRUE(flagAt(m_model, 2, MonthCalendarModel::CursorRole));

    // Two months back from April lands on the first of February, while the selection stays in
    // March.
    m_model.showMonth(-2);
    EXPECT_EQ(m_model.cursorDate(), QDate(2026, 2, 1));
    EXPECT_EQ(m_model.title(), u"February 2026"_s);
    EXPECT_EQ(m_model.selectedDate(), QDate(2026, 3, 31));

    m_model.setSelectedDate(QDate(2026, 5, 20));
    EXPECT_EQ(m_model.cursorDate(), QDate(2026, 5, 20));
    EXPECT_EQ(m_model.title(), u"May 2026"_s);
}
} // namespace
