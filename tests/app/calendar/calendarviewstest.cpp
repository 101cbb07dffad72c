#include "app/calendar/smallmonthweeksitem.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "tests/app/calendar/calendarviewsfixture.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/support/printers.h"

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The visible item of that name whose property has that value.
QQuickItem *calendarItemWith(QQuickItem *root, const QString &name, const char *property, const QVariant &value)
{
    return SceneItems::firstVisible(
        root, [&](const QQuickItem &item) { return item.objectName() == name && item.property(property) == value; });
}

class CalendarMonthViewTest : public CalendarViewsFixture {
protected:
    QQuickItem *showMonth()
    {
        return show(u"CalendarMonthView"_s, { u"tasksByDay"_s, u"externalByDay"_s },
                    { { u"anchor"_s, at(3, 11, 10) },
                      { u"scroller"_s, QVariant::fromValue(&m_scroller) },
                      { u"eventPopoverController"_s, QVariant::fromValue(&m_eventPopover) } });
    }
    QQuickItem *cellOf(QQuickItem *view, const QDateTime &day)
    {
        return calendarItemWith(view, u"monthCell"_s, "day", day);
    }
};

TEST_F(CalendarMonthViewTest, ADraggedChipMovesItsTaskToTheDayItLandsOnKeepingItsTime)
{
    TaskItem *task = this->task(u"Dentist"_s).due(at(3, 24, 14, 30), true).build();
    QQuickItem *view = showMonth();
    ASSERT_TRUE(view);
    EXPECT_EQ(m_scroller.centerMonth(), at(3, 1));
    QQuickItem *chip = calendarItemWith(view, u"calendarTaskChip"_s, "task", QVariant::fromValue<QObject *>(task));
    QQuickItem *target = cellOf(view, at(3, 27));
    ASSERT_TRUE(chip);
    ASSERT_TRUE(target);

    drag(SceneItems::centreOf(chip), SceneItems::centreOf(target));

    EXPECT_EQ(task->dueDate(), at(3, 27, 14, 30));
    EXPECT_TRUE(task->hasDueTime());
    refreshMaps();
    EXPECT_TRUE(
        calendarItemWith(cellOf(view, at(3, 27)), u"calendarTaskChip"_s, "task", QVariant::fromValue<QObject *>(task)));
}

TEST_F(CalendarMonthViewTest, ADayWithMoreThanThreeItemsOffersTheRestAndOpensTheDay)
{
    for (int i = 0; i < 4; ++i)
        (void)task(u"Errand %1"_s.arg(i)).due(at(3, 25, 9 + i, 0), true).build();
    QQuickItem *view = showMonth();
    ASSERT_TRUE(view);
    QQuickItem *cell = cellOf(view, at(3, 25));
    ASSERT_TRUE(cell);
    QQuickItem *overflow = SceneItems::visibleNamed(cell, u"overflowButton"_s);
    ASSERT_TRUE(overflow);
    EXPECT_EQ(overflow->property("text").toString(), u"+1 more"_s);
    const QList<QQuickItem *> chips =
        SceneItems::allVisible(cell, [](const QQuickItem &item) { return item.objectName() == u"calendarTaskChip"; });
    EXPECT_EQ(chips.size(), 3);

    SceneItems::click(&m_window, overflow);

    EXPECT_EQ(m_fixture.appState.calendarMode(), CalendarMode::Day);
    EXPECT_EQ(m_fixture.appState.calendarAnchor(), at(3, 25));
}

TEST_F(CalendarMonthViewTest, ScrollingMovesTheAnchorToTheMonthInTheMiddleWithoutAGlide)
{
    m_fixture.appState.setCalendarAnchor(at(3, 11, 10));
    QQuickItem *view = showMonth();
    ASSERT_TRUE(view);
    const double before = m_scroller.offset();
    m_scroller.scrollBy(-2 * m_scroller.rowHeight());
    EXPECT_EQ(m_fixture.appState.calendarAnchor(), at(4, 1));
    // The anchor that comes back from the report does not realign the grid.
    view->setProperty("anchor", at(4, 1));
    EXPECT_DOUBLE_EQ(m_scroller.offset(), before + 2 * m_scroller.rowHeight());
    // A new anchor from elsewhere does.
    view->setProperty("anchor", at(7, 14));
    EXPECT_EQ(m_scroller.centerMonth(), at(7, 1));
}

// By keyboard alone, read by a screen reader: the arrows move a current day that is reported as
// focused with its name, across weeks and months, and Return opens it.
TEST_F(CalendarMonthViewTest, TheArrowsMoveAnAnnouncedCurrentDayAcrossMonthsAndReturnOpensIt)
{
    for (int i = 0; i < 3; ++i)
        (void)task(u"Errand %1"_s.arg(i)).due(at(3, 11, 9 + i, 0), true).build();
    m_fixture.appState.setCalendarAnchor(at(3, 11, 10));
    QQuickItem *view = showMonth();
    ASSERT_TRUE(view);
    ScreenReader::start();
    view->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    const auto focusedName = [this] {
        QAccessibleInterface *node = ScreenReader::focusedNodeUnder(&m_window);
        return node && node->role() == QAccessible::Cell ? node->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(focusedName(), u"Today, Wednesday, March 11, 2026, 3 tasks"_s);
    // A reader reads the children of a cell that has any in place of its name: the chips and the
    // day's number.
    QAccessibleInterface *today = ScreenReader::focusedNodeUnder(&m_window);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->childCount(), 0);

    struct Step {
        Qt::Key key;
        QString heard;
        QDateTime middleMonth;
    };
    const Step steps[] = {
        { Qt::Key_Right, u"Thursday, March 12, 2026"_s, at(3, 1) },
        { Qt::Key_Left, u"Today, Wednesday, March 11, 2026, 3 tasks"_s, at(3, 1) },
        { Qt::Key_Up, u"Wednesday, March 4, 2026"_s, at(3, 1) },
        // Weeks down until the grid has to scroll, and on into the next month.
        { Qt::Key_Down, u"Today, Wednesday, March 11, 2026, 3 tasks"_s, at(3, 1) },
        { Qt::Key_Down, u"Wednesday, March 18, 2026"_s, at(3, 1) },
        { Qt::Key_Down, u"Wednesday, March 25, 2026"_s, at(3, 1) },
        { Qt::Key_Down, u"Wednesday, April 1, 2026"_s, at(3, 1) },
        { Qt::Key_Down, u"Wednesday, April 8, 2026"_s, at(3, 1) },
        { Qt::Key_Down, u"Wednesday, April 15, 2026"_s, at(4, 1) },
        { Qt::Key_PageDown, u"Friday, May 15, 2026"_s, at(5, 1) },
        { Qt::Key_PageUp, u"Wednesday, April 15, 2026"_s, at(4, 1) },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.heard.toStdString());
        QTest::keyClick(&m_window, step.key);
        WindowFixture::settle();
        EXPECT_EQ(focusedName(), step.heard);
        EXPECT_EQ(m_scroller.centerMonth(), step.middleMonth);
        // The day the keys are on is in sight, whatever the grid scrolled.
        QAccessibleInterface *node = ScreenReader::focusedNodeUnder(&m_window);
        ASSERT_TRUE(node);
        EXPECT_TRUE(QRect(QPoint(), m_window.size()).contains(m_window.mapFromGlobal(node->rect().center())));
    }

    QTest::keyClick(&m_window, Qt::Key_Return);

    EXPECT_EQ(m_fixture.appState.calendarMode(), CalendarMode::Day);
    EXPECT_EQ(m_fixture.appState.calendarAnchor(), at(4, 15));
}

TEST_F(CalendarMonthViewTest, TheMenuKeyOffersTheCurrentDaysMenuThatCreatesATaskOnIt)
{
    QQuickItem *view = showMonth();
    ASSERT_TRUE(view);
    QSignalSpy created(view, SIGNAL(createRequested(QDateTime, QQuickItem *)));
    view->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&m_window, Qt::Key_Right);
    QTest::keyClick(&m_window, Qt::Key_Menu);
    WindowFixture::settle();
    ASSERT_TRUE(SceneItems::visibleButtonShowing(m_window.contentItem(), u"Open Day"_s));

    QTest::keyClick(&m_window, Qt::Key_Down);
    QTest::keyClick(&m_window, Qt::Key_Return);
    WindowFixture::settle();

    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().first().toDateTime(), at(3, 12));
    // Quick create opens beside the day it is for.
    EXPECT_EQ(qvariant_cast<QQuickItem *>(created.first().at(1)), cellOf(view, at(3, 12)));
}

// A right click on a day offered nothing; it offers the menu the menu key does, for that day.
TEST_F(CalendarMonthViewTest, ARightClickOffersTheMenuOfTheDayUnderThePointer)
{
    QQuickItem *view = showMonth();
    ASSERT_TRUE(view);
    QSignalSpy created(view, SIGNAL(createRequested(QDateTime, QQuickItem *)));
    QQuickItem *cell = cellOf(view, at(3, 18));
    ASSERT_TRUE(cell);

    QTest::mouseClick(&m_window, Qt::RightButton, {}, SceneItems::centreOf(cell));
    WindowFixture::settle();
    QQuickItem *newTask = SceneItems::visibleButtonShowing(m_window.contentItem(), u"New Task…"_s);
    ASSERT_TRUE(newTask);
    SceneItems::click(&m_window, newTask);

    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().first().toDateTime(), at(3, 18));
    EXPECT_EQ(m_fixture.appState.calendarMode(), CalendarMode::Month) << "the right click opened the day";
}

// Built asynchronously, as the calendar's first showing builds it, the mode switch measured its
// names before they were made and cut "Agenda" at a larger text size.
class CalendarModeSwitchTest : public CalendarViewsFixture { };

TEST_F(CalendarModeSwitchTest, BuiltAsynchronouslyItShowsEveryModeWhole)
{
    m_fixture.theme.setTextScale(1.3);
    QQuickItem *loader = showSource(uR"(
import QtQuick
import Quorvale
Loader {
    asynchronous: true
    sourceComponent: SegmentedControl {
        model: ["Year", "Month", "Week", "Day", "Agenda"]
        width: implicitWidth
    }
}
)"_s,
                                    u"AsynchronousModeSwitch"_s, {}, {});
    ASSERT_NE(loader, nullptr);
    QQuickItem *picker = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (picker = loader->property("item").value<QQuickItem *>()); }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return SceneItems::allVisible(picker, [](const QQuickItem &item) { return item.inherits("QQuickTabButton"); })
                   .size()
            == 5;
    }));
    WindowFixture::settle();
    EXPECT_EQ(SceneItems::cutTexts(picker), QStringList());
}

// A timeline built asynchronously, as a section built ahead makes its views: its day controllers
// come after the count has settled, and every day still gets its header, all-day cell and column.
class CalendarTimelineViewTest : public CalendarViewsFixture { };

TEST_F(CalendarTimelineViewTest, BuiltAsynchronouslyItShowsAColumnForEveryDay)
{
    task(u"Stand-up"_s).due(at(3, 11, 9), true).build();
    QList<QDateTime> week;
    for (int day = 9; day <= 15; ++day)
        week.append(at(3, day));
    QQuickItem *loader = showSource(
        uR"(
import QtQuick
import Quorvale
Loader {
    id: loader

    property var days
    property var tasksByDay
    property var externalByDay
    property var busyByDay
    property ExternalEventPopoverController eventPopover

    asynchronous: true
    sourceComponent: CalendarTimelineView {
        days: loader.days
        tasksByDay: loader.tasksByDay
        externalByDay: loader.externalByDay
        busyByDay: loader.busyByDay
        eventPopover: loader.eventPopover
    }
}
)"_s,
        u"AsynchronousTimeline"_s, { u"tasksByDay"_s, u"externalByDay"_s, u"busyByDay"_s },
        { { u"days"_s, QVariant::fromValue(week) }, { u"eventPopover"_s, QVariant::fromValue(&m_eventPopover) } });
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([loader] { return loader->property("status").toInt() == 1; }, 5000));
    WindowFixture::settle();

    for (const QString &part : { u"dayColumn"_s, u"allDayCell"_s }) {
        SCOPED_TRACE(part.toStdString());
        const QList<QQuickItem *> shown =
            SceneItems::allVisible(loader, [&part](const QQuickItem &item) { return item.objectName() == part; });
        QList<QDateTime> days;
        for (const QQuickItem *item : shown)
            days.append(item->property("controller").value<QObject *>()->property("day").toDateTime());
        EXPECT_EQ(days, week);
    }
    EXPECT_NE(SceneItems::visibleNamed(loader, u"timedBlock"_s), nullptr);
}

class CalendarYearViewTest : public CalendarViewsFixture {
protected:
    QQuickItem *showYear()
    {
        return show(u"CalendarYearView"_s, { u"busyDays"_s }, { { u"anchor"_s, at(3, 11, 10) } });
    }
};

TEST_F(CalendarYearViewTest, AClickOnASmallMonthPicksItsFirstDay)
{
    QQuickItem *view = showYear();
    ASSERT_TRUE(view);
    QSignalSpy picked(view, SIGNAL(pickMonth(QDateTime)));
    QQuickItem *may = calendarItemWith(view, u"miniMonth"_s, "monthAnchor", at(5, 1));
    ASSERT_TRUE(may);

    SceneItems::click(&m_window, may);

    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toDateTime(), at(5, 1));
}

// The busy days reach every small month as one value, each dotted under its own days only.
TEST_F(CalendarYearViewTest, EachSmallMonthDotsItsOwnBusyDays)
{
    for (const QDateTime &due : { at(3, 2), at(3, 9, 10), at(3, 31), at(4, 1) })
        (void)task(u"Due"_s).due(due).build();
    QQuickItem *view = showYear();
    ASSERT_TRUE(view);

    const auto dots = [view](const QDateTime &month) -> qsizetype {
        QQuickItem *small = calendarItemWith(view, u"miniMonth"_s, "monthAnchor", month);
        const auto *weeks = small ? qobject_cast<const SmallMonthWeeksItem *>(SceneItems::firstVisible(
                                small, [](const QQuickItem &item) { return item.inherits("SmallMonthWeeksItem"); }))
                                  : nullptr;
        if (!weeks || !weeks->model())
            return -1;
        return weeks->model()->busyCells().size();
    };
    EXPECT_EQ(dots(at(3, 1)), 3);
    EXPECT_EQ(dots(at(4, 1)), 1);
    EXPECT_EQ(dots(at(7, 1)), 0);
}

TEST_F(CalendarYearViewTest, ScrollingTheNextYearToTheTopShowsItOnce)
{
    QQuickItem *view = showYear();
    ASSERT_TRUE(view);
    QSignalSpy shown(view, SIGNAL(yearShown(QDateTime)));
    QQuickItem *list = SceneItems::visibleNamed(view, u"yearList"_s);
    QQuickItem *thisYear = calendarItemWith(view, u"yearBlock"_s, "yearAnchor", at(1, 1));
    ASSERT_TRUE(list);
    ASSERT_TRUE(thisYear);

    list->setProperty("contentY", list->property("contentY").toDouble() + thisYear->height() + 36);
    WindowFixture::settle();

    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.first().first().toDateTime(), m_fixture.calendar.at(2027, 1, 1));
}

// A year's height came from layout passes over its small months (a month's weeks counted only once
// its column had a width), so a year built late in a frame was drawn squashed, its months over the
// years below. Built with no layout pass yet, at any text size, each year and small month already
// stands at the height it keeps once laid out.
TEST_F(CalendarYearViewTest, AYearStandsAtItsFullHeightBeforeAnyLayoutPass)
{
    for (const qreal textScale : { 1.0, 1.3 }) {
        SCOPED_TRACE(textScale);
        m_fixture.theme.setTextScale(textScale);
        QQuickItem *view = showYear();
        ASSERT_TRUE(view);
        const QQuickItem *laidOut = calendarItemWith(view, u"yearBlock"_s, "yearAnchor", at(1, 1));
        const QQuickItem *laidOutMonth = calendarItemWith(view, u"miniMonth"_s, "monthAnchor", at(3, 1));
        ASSERT_TRUE(laidOut);
        ASSERT_TRUE(laidOutMonth);
        ASSERT_GT(laidOutMonth->height(), 100);

        QQmlComponent component(&m_engine);
        component.setData(
            "import QtQuick\nimport Quorvale\nCalendarYearBlock { controller: CalendarYearViewController {} }",
            QUrl(u"qrc:/tests/YearBlock.qml"_s));
        const std::unique_ptr<QObject> built(
            component.createWithInitialProperties({ { u"yearAnchor"_s, at(1, 1) }, { u"width"_s, laidOut->width() } }));
        auto *year = qobject_cast<QQuickItem *>(built.get());
        ASSERT_TRUE(year) << qPrintable(component.errorString());
        EXPECT_EQ(year->height(), laidOut->height());
        const QList<QQuickItem *> months =
            SceneItems::allVisible(year, [](const QQuickItem &item) { return item.objectName() == u"miniMonth"; });
        EXPECT_EQ(months.size(), 12);
        for (const QQuickItem *month : months)
            EXPECT_EQ(month->height(), laidOutMonth->height());
    }
}

// The list measures the years it has not built by the ones it has, rounded to whole pixels: a year
// of a fractional height made its length change as each year ahead was built, and every such
// change moved the scroll handle in a frame of its own after the year had opened.
TEST_F(CalendarYearViewTest, TheListIsAsLongAsItsYearsWhicheverOfThemAreBuilt)
{
    for (const qreal textScale : { 1.0, 1.3 }) {
        SCOPED_TRACE(textScale);
        m_fixture.theme.setTextScale(textScale);
        QQuickItem *view = showYear();
        ASSERT_TRUE(view);
        QQuickItem *list = SceneItems::visibleNamed(view, u"yearList"_s);
        const QQuickItem *year = calendarItemWith(view, u"yearBlock"_s, "yearAnchor", at(1, 1));
        ASSERT_TRUE(list);
        ASSERT_TRUE(year);
        const int years = list->property("count").toInt();
        ASSERT_GT(years, 3);
        const qreal length = years * year->height() + (years - 1) * list->property("spacing").toReal();

        EXPECT_EQ(list->property("contentHeight").toReal(), length);
        // The first and last years built too: the length stays.
        for (const qreal end : { 0.0, length - list->height() }) {
            list->setProperty("contentY", end);
            WindowFixture::settle();
            EXPECT_EQ(list->property("contentHeight").toReal(), length);
        }
    }
}

class CalendarAgendaViewTest : public CalendarViewsFixture {
protected:
    QQuickItem *showAgenda(const QDateTime &anchor)
    {
        return show(u"CalendarAgendaView"_s, { u"tasksByDay"_s, u"externalByDay"_s, u"busyByDay"_s },
                    { { u"anchor"_s, anchor }, { u"eventPopoverController"_s, QVariant::fromValue(&m_eventPopover) } });
    }
    [[nodiscard]] QQuickItem *rowOf(QQuickItem *view, const QObject *item) const
    {
        return calendarItemWith(view, u"agendaTimedRow"_s, "item", QVariant::fromValue(const_cast<QObject *>(item)));
    }
};

// The agenda said "Nothing scheduled" when its first item lay beyond its first 45 days.
TEST_F(CalendarAgendaViewTest, AnItemBeyondTheFirstFortyFiveDaysIsListedInsteadOfTheEmptyState)
{
    TaskItem *late = task(u"Renew passport"_s).due(m_fixture.calendar.at(2026, 9, 1, 11, 0), true).build();
    QQuickItem *view = showAgenda(m_fixture.calendar.at(2026, 7, 1, 9, 0));
    ASSERT_TRUE(view);

    EXPECT_FALSE(SceneItems::visibleNamed(view, u"agendaEmptyState"_s));
    EXPECT_TRUE(rowOf(view, late));
}

TEST_F(CalendarAgendaViewTest, AHorizonEmptyToTheMaximumSaysNothingIsScheduled)
{
    QQuickItem *view = showAgenda(m_fixture.calendar.at(2031, 7, 1, 9, 0));
    ASSERT_TRUE(view);
    EXPECT_TRUE(SceneItems::visibleNamed(view, u"agendaEmptyState"_s));
}

// A busy row opened an empty popover.
TEST_F(CalendarAgendaViewTest, ABusyRowOpensNothingWhileATasksCheckCompletesIt)
{
    auto *block = m_context.insert(
        new SharedBusyBlock(QUuid::createUuid(), m_fixture.calendar.at(2026, 7, 2, 10, 0), true, 45, Clock::now()));
    TaskItem *call = task(u"Call the bank"_s).due(m_fixture.calendar.at(2026, 7, 2, 9, 0), true).build();
    QQuickItem *view = showAgenda(m_fixture.calendar.at(2026, 7, 1, 9, 0));
    ASSERT_TRUE(view);
    QQuickItem *busyRow = rowOf(view, block);
    ASSERT_TRUE(busyRow);

    SceneItems::click(&m_window, busyRow);
    // The row's popover is built by the first click that opens it: never, for a busy block.
    const QObject *popover = busyRow->findChild<QObject *>(u"agendaPopover"_s);
    EXPECT_TRUE(!popover || !popover->property("visible").toBool());
    EXPECT_EQ(m_eventPopover.event(), nullptr);

    QQuickItem *callRow = rowOf(view, call);
    ASSERT_TRUE(callRow);
    QQuickItem *check = SceneItems::visibleNamed(callRow, u"agendaCheck"_s);
    ASSERT_TRUE(check);
    SceneItems::click(&m_window, check);
    EXPECT_TRUE(call->isCompleted());

    // Done, its check fills with the accent colour.
    refreshMaps();
    QQuickItem *doneRow = rowOf(view, call);
    ASSERT_TRUE(doneRow);
    QQuickItem *doneCheck = SceneItems::visibleNamed(doneRow, u"agendaCheck"_s);
    ASSERT_TRUE(doneCheck);
    EXPECT_EQ(doneCheck->property("fillColor").value<QColor>(), m_fixture.theme.accentColor());
}

// A mode built ahead is dropped when another is asked for, sometimes with its rows just changed:
// the layout they waited for ran on a view no longer there and printed an error.
TEST_F(CalendarAgendaViewTest, AViewDroppedWhileItsRowsChangeLeavesNothingToRun)
{
    QQuickItem *view = showAgenda(m_fixture.calendar.at(2026, 7, 1, 9, 0));
    ASSERT_TRUE(view);
    task(u"Call the bank"_s).due(m_fixture.calendar.at(2026, 7, 2, 9, 0), true).build();
    view->setProperty("tasksByDay", dayMaps().value(u"tasksByDay"_s));

    m_view.reset();
    WindowFixture::settle();
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

class SettingsCalendarTabViewTest : public CalendarViewsFixture { };

TEST_F(SettingsCalendarTabViewTest, StoresItsSwitchesAndKeepsTheDayStartBeforeItsEnd)
{
    m_fixture.settings.setDayEndHour(18);
    QQuickItem *tab = show(u"SettingsCalendarTab"_s, {});
    ASSERT_TRUE(tab);
    QQuickItem *weekNumbers = SceneItems::visibleNamed(tab, u"weekNumbersSwitch"_s);
    ASSERT_TRUE(weekNumbers);
    SceneItems::click(&m_window, weekNumbers);
    EXPECT_TRUE(m_fixture.settings.showWeekNumbers());

    QQuickItem *start = SceneItems::visibleNamed(tab, u"dayStartPicker"_s);
    ASSERT_TRUE(start);
    start->forceActiveFocus();
    for (int step = 0; step < 20; ++step)
        QTest::keyClick(&m_window, Qt::Key_Down);
    WindowFixture::settle();
    EXPECT_EQ(m_fixture.settings.dayStartHour(), 17);
    EXPECT_EQ(start->property("displayText").toString(), u"5 PM"_s);
}
} // namespace
