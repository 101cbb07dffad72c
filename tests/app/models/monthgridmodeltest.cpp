/*
 * Checks a model that lays a month out as a grid of day cells, one row per cell, with marks for
 * today, the selection, a keyboard-style cursor and busy days. The fixture fixes the calendar and
 * the time before it builds a model, since the model is handed neither. Tests then change the
 * first weekday, the cursor, the shown month or the busy days, and read the effect back through
 * the roles, the cell numbers and the signals. No event loop is needed, because each setter takes
 * effect before it returns.
 */
#include "app/models/monthgridmodel.h"

#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026; the month begins on a Sunday.
class MonthGridModelTest : public ::testing::Test {
protected:
    // The role holds a date with a time, of which only the day matters to the tests.
    [[nodiscard]] static QDate dayAt(const MonthGridModel &model, int row)
    {
        return model.data(model.index(row), MonthGridModel::DateRole).toDateTime().date();
    }
    [[nodiscard]] static bool flagAt(const MonthGridModel &model, int row, MonthGridModel::Role role)
    {
        return model.data(model.index(row), role).toBool();
    }
    // Cells of the neighbouring months give an empty text, so the tests also use this to tell
    // which days are numbered.
    [[nodiscard]] static QString numberAt(const MonthGridModel &model, int row)
    {
        return model.data(model.index(row), MonthGridModel::NumberRole).toString();
    }

    // The order of the members matters: the clock's time is computed by the calendar, the model
    // reads today when both are in place, and the tester needs the finished model.
    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    MonthGridModel m_model;
    QAbstractItemModelTester m_tester { &m_model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(MonthGridModelTest, WeeksStartOnThePreferenceOrTheCalendarsFirstWeekday)
{
    // Weekdays count from 1 for Sunday to 7 for Saturday. A setting of 0 means that the calendar's
    // own first weekday decides.
    struct Case {
        const char *name;
        int systemFirstWeekday;
        int setting;
        QDate firstShown;
        QString firstName;
    };
    // The first three cases use a system weekday that differs from the setting, so they would fail
    // if the preference were ignored.
    const Case cases[] = {
        { "Sunday preferred", 2, 1, QDate(2026, 3, 1), u"Sun"_s },
        { "Monday preferred", 1, 2, QDate(2026, 2, 23), u"Mon"_s },
        { "Saturday preferred", 1, 7, QDate(2026, 2, 28), u"Sat"_s },
        { "system's Sunday", 1, 0, QDate(2026, 3, 1), u"Sun"_s },
        { "system's Monday", 2, 0, QDate(2026, 2, 23), u"Mon"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the model below, which is not given a calendar and so finds the
        // first weekday by itself.
        const ZonedCalendar system("Europe/Berlin", c.systemFirstWeekday);
        MonthGridModel model;
        model.setFirstWeekday(c.setting);

        EXPECT_EQ(dayAt(model, 0), c.firstShown);
        EXPECT_EQ(model.weekdayNames().size(), 7);
        EXPECT_EQ(model.weekdayNames().value(0), c.firstName);
        // One week further on the weekday must be the same, which shows that the rows advance day
        // by day in weeks of seven.
        EXPECT_EQ(Calendar::weekday(dayAt(model, 7)), Calendar::weekday(c.firstShown));
        // The cell number is the distance in days from the first cell: 10 from Sunday, 1 March, 11
        // from Saturday, 28 February, and 16 from Monday, 23 February.
        const int todayRow = int(c.firstShown.daysTo(QDate(2026, 3, 11)));
        EXPECT_EQ(model.todayCell(), todayRow);
        EXPECT_TRUE(flagAt(model, todayRow, MonthGridModel::TodayRole));
        // Nothing was selected on this new model, so the selection starts out on today.
        EXPECT_TRUE(flagAt(model, todayRow, MonthGridModel::SelectedRole));
        // Only the grids that begin on Sunday start inside March; the others open with days of
        // February.
        EXPECT_EQ(flagAt(model, 0, MonthGridModel::InMonthRole), c.firstShown.month() == 3);
    }
}

TEST_F(MonthGridModelTest, ChangingThePreferenceLaysTheShownMonthOutAgain)
{
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy names(&m_model, &MonthGridModel::firstWeekdayChanged);
    QSignalSpy month(&m_model, &MonthGridModel::monthChanged);

    // The fixture's grid begins on Sunday, 1 March, so this is a real change. The month signal is
    // expected as well, although March stays the shown month, because its cells have been laid out
    // anew.
    m_model.setFirstWeekday(2);

    EXPECT_EQ(dayAt(m_model, 0), QDate(2026, 2, 23));
    EXPECT_EQ(m_model.todayCell(), 16);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(names.size(), 1);
    EXPECT_EQ(month.size(), 1);
}

TEST_F(MonthGridModelTest, TheCursorWalksAcrossMonthsAndLeavesTheSelection)
{
    m_model.setFirstWeekday(2);
    // Selecting a day also puts the cursor on it, so the steps below count from 31 March.
    m_model.setSelectedDate(QDate(2026, 3, 31));
    QSignalSpy marks(&m_model, &QAbstractItemModel::dataChanged);

    m_model.moveCursor(-1);
    // From 31 to 30 March the month stays the same, so the marks are redrawn with one data signal
    // and no new layout.
    EXPECT_EQ(marks.size(), 1);
    // Two days on from 30 March is 1 April, which switches the grid to April. That grid begins on
    // Monday, 30 March, so the selected 31 March is at row 1, outside the month, and the cursor is
    // at row 2.
    m_model.moveCursor(2);
    EXPECT_EQ(m_model.cursorDate(), QDate(2026, 4, 1));
    EXPECT_EQ(m_model.title(), u"April 2026"_s);
    EXPECT_EQ(m_model.monthAnchor(), m_calendar.at(2026, 4, 1));
    EXPECT_EQ(dayAt(m_model, 0), QDate(2026, 3, 30));
    EXPECT_TRUE(flagAt(m_model, 1, MonthGridModel::SelectedRole));
    EXPECT_FALSE(flagAt(m_model, 1, MonthGridModel::InMonthRole));
    EXPECT_TRUE(flagAt(m_model, 2, MonthGridModel::CursorRole));
    // The April grid does not reach back to 11 March, and -1 stands for no such cell.
    EXPECT_EQ(m_model.todayCell(), -1);

    // Two months back from April is February. The cursor goes to its first day, while the
    // selection remains on 31 March.
    m_model.showMonth(-2);
    EXPECT_EQ(m_model.cursorDate(), QDate(2026, 2, 1));
    EXPECT_EQ(m_model.title(), u"February 2026"_s);
    EXPECT_EQ(m_model.selectedDate(), QDate(2026, 3, 31));

    // Unlike moving the cursor, selecting a day changes both marks, and the grid follows to the
    // month of that day.
    m_model.setSelectedDate(QDate(2026, 5, 20));
    EXPECT_EQ(m_model.cursorDate(), QDate(2026, 5, 20));
    EXPECT_EQ(m_model.title(), u"May 2026"_s);
}

// The year view's small month: only the month's own days are numbered, marked today or dotted.
TEST_F(MonthGridModelTest, AShownMonthNumbersMarksAndDotsOnlyItsOwnDays)
{
    struct Case {
        const char *name;
        QDateTime anchor;
        QSet<QDate> busy;
        QStringList busyNumbers;
        // Empty when today lies outside the month, in which case the model must not claim to show
        // the current one.
        std::optional<QString> todayNumber;
        QString shortTitle;
        QString toolTip;
        int numbered;
    };
    const Case cases[] = {
        // The 31st, and 1 April, which the grid shows but does not number.
        { "this month",
          m_calendar.at(2026, 3, 1),
          { QDate(2026, 3, 31), QDate(2026, 4, 1) },
          { u"31"_s },
          u"11"_s,
          u"Mar"_s,
          u"Open March 2026"_s,
          31 },
        { "next month, from an anchor in its middle",
          m_calendar.at(2026, 4, 15, 9),
          { QDate(2026, 3, 31), QDate(2026, 4, 1), QDate(2026, 4, 30) },
          { u"1"_s, u"30"_s },
          std::nullopt,
          u"Apr"_s,
          u"Open April 2026"_s,
          30 },
        { "a leap February without busy days",
          m_calendar.at(2028, 2, 1),
          {},
          {},
          std::nullopt,
          u"Feb"_s,
          u"Open February 2028"_s,
          29 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MonthGridModel month;
        QAbstractItemModelTester tester(&month, QAbstractItemModelTester::FailureReportingMode::Fatal);
        month.setMonthAnchor(c.anchor);
        month.setBusyDays(c.busy);

        // Stops here if the number of cells is wrong, as the counts below rely on walking the
        // whole grid.
        ASSERT_EQ(month.rowCount(), MonthGridModel::cellCount);
        int numbered = 0;
        for (int row = 0; row < month.rowCount(); ++row)
            numbered += numberAt(month, row).isEmpty() ? 0 : 1;
        EXPECT_EQ(numbered, c.numbered);
        QStringList busy;
        // The busy days come from a set, which has no order, so comparing with a list also demands
        // that the cells are given in grid order.
        for (const int cell : month.busyCells())
            busy.append(numberAt(month, cell));
        EXPECT_EQ(busy, c.busyNumbers);
        EXPECT_EQ(month.isCurrentMonth(), c.todayNumber.has_value());
        if (c.todayNumber)
            EXPECT_EQ(numberAt(month, month.todayCell()), *c.todayNumber);
        else
            EXPECT_EQ(month.todayCell(), -1);
        // An anchor in the middle of a month, such as 15 April at 9:00, has to be brought back to
        // the start of that month.
        EXPECT_EQ(month.monthAnchor(), m_calendar.calendar().startOfMonth(c.anchor));
        EXPECT_EQ(month.shortTitle(), c.shortTitle);
        EXPECT_EQ(month.toolTipText(), c.toolTip);
    }
}

// New busy days move the dots only: the days' delegates stay.
TEST_F(MonthGridModelTest, NewBusyDaysMoveTheDotsWithoutLayingTheMonthOutAgain)
{
    // Set before the spies exist, so the signals counted below belong to the later changes only.
    m_model.setBusyDays({ QDate(2026, 3, 2) });
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy dots(&m_model, &MonthGridModel::busyCellsChanged);

    // Goes through the property system, as a QML binding would, which needs the days wrapped in
    // the property's own type.
    m_model.setProperty("busyDays", QVariant::fromValue(MarkedDays { { QDate(2026, 3, 2), QDate(2026, 3, 9) } }));
    // The grid begins on 1 March, so the 2nd is cell 1 and the 9th is cell 8.
    EXPECT_EQ(m_model.busyCells(), QList<int>({ 1, 8 }));
    // Days outside the month change no dot.
    m_model.setBusyDays({ QDate(2026, 3, 2), QDate(2026, 3, 9), QDate(2026, 2, 28) });

    // Only the call that added the 9th changed the cells. The last call added 28 February, which
    // left them at 1 and 8 and therefore sent nothing.
    EXPECT_EQ(dots.size(), 1);
    EXPECT_EQ(reset.size(), 0);
}
} // namespace
