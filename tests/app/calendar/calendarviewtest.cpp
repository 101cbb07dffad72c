#include "app/calendar/calendardaycontroller.h"
#include "app/calendar/smallmonthweeksitem.h"
#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/calendarscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QMultiMap>
#include <QPointer>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The Calendar section's week and day timeline, driven through its real QML offscreen. Today is
// Wednesday, 11 March 2026, 10:00 in Berlin.
class CalendarViewTest : public ::testing::Test {
protected:
    CalendarViewTest()
    {
        fixture.appState.setCalendarAnchor(fixture.clock.now());
        fixture.appState.setCalendarMode(CalendarMode::Week);
        fixture.appState.setSection(AppSection::Calendar);
        window = fixture.openWindow();
        if (!window)
            ADD_FAILURE() << warnings.report();
        else
            window->resize(1280, 860);
        WindowFixture::settle();
    }

    [[nodiscard]] ModelContext &context() const { return fixture.container->mainContext(); }
    [[nodiscard]] QDateTime day(int daysFromToday, int hour = 0) const
    {
        return fixture.calendar.at(2026, 3, 11 + daysFromToday, hour);
    }
    // `count` imported events of an hour each on one calendar, starting a second apart from `start`.
    void insertTicks(int count, const QDateTime &start) const
    {
        auto *account = context().insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s, u"live"_s));
        auto *calendar = context().insert(new ExternalCalendar(u"ticks"_s, u"Ticks"_s, u"FF9500"_s));
        calendar->setAccount(account);
        for (int i = 0; i < count; ++i) {
            const QDateTime begin = start.addSecs(i);
            auto *event =
                context().insert(new ExternalEvent(u"tick-%1"_s.arg(i), u"Tick"_s, begin, begin.addSecs(3600), false));
            event->setCalendar(calendar);
        }
    }
    // The popup's frame on screen, once it has opened.
    [[nodiscard]] static QRectF openedFrameOf(QObject *popup)
    {
        if (!popup || !QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }))
            return {};
        return SceneItems::sceneRectOf(popup->property("background").value<QQuickItem *>());
    }
    [[nodiscard]] QQuickItem *columnOf(const QDateTime &day) const
    {
        return SceneItems::firstVisible(window->contentItem(), [&day](const QQuickItem &item) {
            if (item.objectName() != u"dayColumn")
                return false;
            const auto *controller = item.property("controller").value<CalendarDayController *>();
            return controller && controller->day() == day;
        });
    }
    [[nodiscard]] QQuickItem *blockOf(const TaskItem *task) const
    {
        return SceneItems::firstVisible(window->contentItem(), [task](const QQuickItem &item) {
            return item.objectName() == u"timedBlock"
                && item.property("dragText")
                       .toString()
                       .contains(task->id().toString(QUuid::WithoutBraces), Qt::CaseInsensitive);
        });
    }
    // An hour-long timed task from `start`, with its block shown.
    [[nodiscard]] TaskItem *hourFrom(const QDateTime &start, const QString &title) const
    {
        TaskItem *task = TaskBuilder(context()).titled(title).due(start, true).duration(60).build();
        WindowFixture::settle();
        return task;
    }
    [[nodiscard]] TaskItem *hourAtThree(const QString &title) const { return hourFrom(day(0, 3), title); }
    // The time a block tells, empty where it shows none.
    [[nodiscard]] static QString timeTextIn(QQuickItem *block)
    {
        const QQuickItem *time = block ? SceneItems::visibleNamed(block, u"blockTime"_s) : nullptr;
        return time ? time->property("text").toString() : QString();
    }
    [[nodiscard]] QQuickItem *timelineGrid() const
    {
        return SceneItems::visibleNamed(window->contentItem(), u"timelineGrid"_s);
    }
    // Presses the mouse at `start` and moves it to `end` in 12 steps, the window settled after each.
    void pressAndMove(const QPoint &start, const QPoint &end) const
    {
        QTest::mouseMove(window, start);
        QTest::mousePress(window, Qt::LeftButton, {}, start, 500);
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(window, start + (end - start) * step / 12);
            WindowFixture::settle();
        }
    }
    void release(const QPoint &at) const
    {
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        WindowFixture::settle();
    }
    void drag(const QPoint &start, const QPoint &end) const
    {
        pressAndMove(start, end);
        release(end);
    }

    // How a drag is made: by a mouse let go at its end, or by a touch the system takes back there.
    enum class Pointer { Mouse, CancelledTouch };
    // Drags from `start` to `end` at a hand's pace, a move every 40 ms by the events' clock, and
    // calls `atStep` with each step and where the pointer stands once the window has settled.
    void dragByHand(Pointer pointer, const QPoint &start, const QPoint &end,
                    const std::function<void(int step, const QPoint &at)> &atStep) const
    {
        static QPointingDevice *const touchscreen = QTest::createTouchDevice();
        if (pointer == Pointer::CancelledTouch) {
            QTest::touchEvent(window, touchscreen).press(0, start, window);
        } else {
            QTest::mouseMove(window, start);
            QTest::mousePress(window, Qt::LeftButton, {}, start, 500);
        }
        for (int step = 1; step <= handSteps; ++step) {
            const QPoint at = start + (end - start) * step / handSteps;
            if (pointer == Pointer::CancelledTouch) {
                QTest::touchEvent(window, touchscreen).move(0, at, window);
                // The window holds a touch's moves for its next frame, as a screen draws one.
                EXPECT_TRUE(WindowFixture::drawFrame(*window));
            } else {
                QTest::mouseMove(window, at, 40);
            }
            WindowFixture::settle();
            atStep(step, at);
        }
        if (pointer == Pointer::CancelledTouch) {
            QTouchEvent cancel(QEvent::TouchCancel, touchscreen);
            QCoreApplication::sendEvent(window, &cancel);
        } else {
            QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        }
        WindowFixture::settle();
    }
    static constexpr int handSteps = 20;

    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
};

// The topmost of a view's items of that name that starts inside it: a list's pinned header.
QQuickItem *topmostIn(QQuickItem *view, const QString &name)
{
    const qreal top = SceneItems::sceneRectOf(view).top();
    QList<QQuickItem *> shown = SceneItems::allVisible(view, [&](const QQuickItem &item) {
        return item.objectName() == name && SceneItems::sceneRectOf(&item).top() > top - 0.5;
    });
    std::ranges::sort(shown, {}, [](QQuickItem *item) { return SceneItems::sceneRectOf(item).top(); });
    return shown.value(0);
}

// The years the year list has placed, top to bottom. A year it builds ahead into its buffer
// waits in its content, where it was made and maybe without its height, until built; Qt leaves it
// out of the drawing until the list places it, so it is none of what the list shows.
QList<QQuickItem *> yearsPlacedIn(QQuickItem *list)
{
    QList<QQuickItem *> years;
    for (int index = 0; index < list->property("count").toInt(); ++index) {
        if (QQuickItem *year = SceneItems::delegateAt(list, index))
            years.append(year);
    }
    std::ranges::sort(years, {}, [](QQuickItem *item) { return SceneItems::sceneRectOf(item).top(); });
    return years;
}

// The year placed at the list's top.
QQuickItem *topYearIn(QQuickItem *list)
{
    const qreal top = SceneItems::sceneRectOf(list).top();
    const QList<QQuickItem *> years = yearsPlacedIn(list);
    const auto found = std::ranges::find_if(
        years, [top](const QQuickItem *year) { return SceneItems::sceneRectOf(year).top() > top - 0.5; });
    return found == years.end() ? nullptr : *found;
}

// The agenda's task rows, top to bottom, each as "title: the day it is due, the day above it".
// Each day's header is the nearest one above the row, the pinned copy aside.
QStringList agendaRowsByDay(QQuickItem *list)
{
    QList<QQuickItem *> shown = SceneItems::allVisible(list, [](const QQuickItem &item) {
        return (item.objectName() == u"agendaDayHeader" && !item.property("pinned").toBool())
            || item.objectName() == u"agendaTimedRow";
    });
    std::ranges::sort(shown, {}, [](QQuickItem *item) { return SceneItems::sceneRectOf(item).top(); });
    QStringList rows;
    QString header;
    for (const QQuickItem *item : std::as_const(shown)) {
        if (item->objectName() == u"agendaDayHeader") {
            header = item->property("section").toString();
            continue;
        }
        const auto *task = qobject_cast<const TaskItem *>(item->property("item").value<QObject *>());
        if (task && task->dueDate())
            rows.append(u"%1: %2, %3"_s.arg(
                task->title(), Calendar::current().dateOf(*task->dueDate()).toString(Qt::ISODate), header));
    }
    return rows;
}

// The loader that builds a mode's view, hidden or shown; its status says how far its build came.
QObject *modeLoaderOf(QQuickWindow *window, CalendarMode mode)
{
    QQuickItem *views = SceneItems::visibleNamed(window->contentItem(), u"calendarModeView"_s);
    if (!views)
        return nullptr;
    const QList<QQuickItem *> loaders = views->childItems();
    const auto found = std::ranges::find_if(loaders, [mode](const QQuickItem *item) {
        return item->metaObject()->indexOfProperty("sourceComponent") >= 0
            && item->property("index").toInt() == int(mode);
    });
    return found == loaders.end() ? nullptr : *found;
}

// Whether the mode's view is being built (Loader.Loading), or is built (Loader.Ready).
bool isBeingBuilt(QQuickWindow *window, CalendarMode mode)
{
    const QObject *loader = modeLoaderOf(window, mode);
    return loader && loader->property("status").toInt() == 2;
}
bool isBuilt(QQuickWindow *window, CalendarMode mode)
{
    const QObject *loader = modeLoaderOf(window, mode);
    return loader && loader->property("status").toInt() == 1;
}

// Turns the calendar's build ahead step by step until `reached` holds, a frame now and then
// letting it go on: a mode's build starts in a later call and may end in the incubation that
// follows it in the same turn, so the later calls run first, on their own. Whether it got there.
bool turnBuildAheadUntil(QQuickWindow &window, const std::function<bool()> &reached)
{
    for (int turn = 0; turn < 20000 && !reached(); ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (reached())
            return true;
        QCoreApplication::processEvents();
        if (turn % 20 == 19)
            (void)WindowFixture::drawFrame(window);
    }
    return reached();
}

// The window opened on Tasks with the calendar's Month on today, then the calendar shown and its
// first frame drawn, which starts the build ahead of its other modes. None when it did not open.
QQuickWindow *openTheCalendarFromTasks(WindowFixture &fixture)
{
    fixture.appState.setCalendarAnchor(fixture.clock.now());
    fixture.appState.setCalendarMode(CalendarMode::Month);
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    if (!window)
        return nullptr;
    window->resize(1280, 860);
    WindowFixture::settle();
    fixture.appState.setSection(AppSection::Calendar);
    return WindowFixture::drawFrame(*window) ? window : nullptr;
}

// Clicks the mode's segment of the calendar's mode picker.
void clickMode(QQuickWindow *window, CalendarMode mode)
{
    QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
    ASSERT_NE(picker, nullptr);
    const int segments = int(picker->property("model").toList().size());
    const QPointF segment(picker->width() * (int(mode) + 0.5) / std::max(1, segments), picker->height() / 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, picker->mapToScene(segment).toPoint());
}
} // namespace

TEST_F(CalendarViewTest, DraggingABlockToAnotherDayKeepsItsSlotAndIsLogged)
{
    ASSERT_NE(window, nullptr);
    TaskItem *call = hourAtThree(u"Call the bank"_s);
    QQuickItem *block = blockOf(call);
    QQuickItem *target = columnOf(day(2));
    ASSERT_NE(block, nullptr) << warnings.report();
    ASSERT_NE(target, nullptr);
    const auto logged = context().fetch<ActivityEvent>().valueOr({}).size();

    const QPoint start = block->mapToScene(QPointF(block->width() / 2, 6)).toPoint();
    const QPoint end(target->mapToScene(QPointF(target->width() / 2, 0)).toPoint().x(), start.y());
    drag(start, end);

    EXPECT_EQ(call->dueDate(), day(2, 3));
    EXPECT_TRUE(call->hasDueTime());
    EXPECT_EQ(context().fetch<ActivityEvent>().valueOr({}).size(), logged + 1);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The grid's scrolling took the press from the block: the block stayed, the grid scrolled and the
// cancelled drag still dropped the task half an hour off. The block rides under the pointer to
// where it is let go; a drag that is cancelled moves nothing.
TEST_F(CalendarViewTest, ADraggedBlockFollowsThePointerAcrossDaysAndHoursAndACancelledOneStays)
{
    ASSERT_NE(window, nullptr);
    TaskItem *gym = hourFrom(day(1, 9), u"Gym session"_s);
    QQuickItem *grid = timelineGrid();
    ASSERT_NE(grid, nullptr);
    const double contentY = grid->property("contentY").toDouble();

    // A mouse let go drops the block; then a touch the system takes back cancels the next drag.
    struct Case {
        const char *name;
        Pointer pointer;
        // The day and hour the block is dragged to, and those it ends at.
        int toDay;
        int toHour;
        int endDay;
        int endHour;
    };
    for (const Case &c : { Case { "a mouse let go", Pointer::Mouse, 2, 11, 2, 11 },
                           Case { "a touch cancelled", Pointer::CancelledTouch, 3, 13, 2, 11 } }) {
        SCOPED_TRACE(c.name);
        QQuickItem *block = blockOf(gym);
        QQuickItem *target = columnOf(day(c.toDay));
        ASSERT_TRUE(block && target);
        // From the block's middle to the same spot of the target slot.
        const QPointF grip(block->width() / 2, block->height() / 2);
        const QPoint start = block->mapToScene(grip).toPoint();
        const QPoint end =
            target->mapToScene(QPointF(target->width() / 2, c.toHour * CalendarDayController::hourHeight + grip.y()))
                .toPoint();
        ASSERT_TRUE(SceneItems::sceneRectOf(grid).contains(end)) << "the target slot is on screen";

        const auto timeShown = [this, gym] { return timeTextIn(blockOf(gym)); };
        const QString timeBefore = timeShown();
        ASSERT_FALSE(timeBefore.isEmpty());
        // What the block said of its time as it was let go.
        QString timeWhileDragged;
        dragByHand(c.pointer, start, end, [&](int step, const QPoint &at) {
            // Past the drag threshold, once the move that crossed it has lifted the card, the
            // block is under the pointer at every step.
            if (step <= handSteps / 4)
                return;
            const QQuickItem *dragged = blockOf(gym);
            ASSERT_NE(dragged, nullptr);
            EXPECT_TRUE(SceneItems::sceneRectOf(dragged).contains(at)) << "step " << step;
            timeWhileDragged = timeShown();
        });
        // The dragged block told the times of the slot it was over, not those it left; let go,
        // it lands there, and a cancelled one tells its old times again.
        EXPECT_NE(timeWhileDragged, timeBefore);
        EXPECT_EQ(timeWhileDragged == timeShown(), c.pointer == Pointer::Mouse) << timeWhileDragged.toStdString();

        EXPECT_EQ(grid->property("contentY").toDouble(), contentY) << "the grid scrolled";
        EXPECT_EQ(gym->dueDate(), day(c.endDay, c.endHour));
        EXPECT_EQ(gym->durationMinutes(), 60);
        QQuickItem *shown = blockOf(gym);
        ASSERT_NE(shown, nullptr);
        const QQuickItem *slot = shown->parentItem();
        EXPECT_EQ(slot->parentItem(), columnOf(day(c.endDay)));
        EXPECT_EQ(slot->y(), c.endHour * CalendarDayController::hourHeight);
        EXPECT_EQ(SceneItems::sceneRectOf(shown).topLeft(), SceneItems::sceneRectOf(slot).topLeft())
            << "the block stands in its slot, not where the drag left it";
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Pulled by its bottom edge, a block's edge stays under the pointer, its time tells the end it
// would give, and the task takes the length, in half hours, where the edge is let go; a pull that
// is cancelled changes nothing.
TEST_F(CalendarViewTest, ABlocksPulledEdgeFollowsThePointerAndGivesTheLengthItIsLetGoAt)
{
    ASSERT_NE(window, nullptr);
    TaskItem *gym = hourFrom(day(1, 9), u"Gym session"_s);
    QQuickItem *grid = timelineGrid();
    ASSERT_NE(grid, nullptr);
    const double contentY = grid->property("contentY").toDouble();

    struct Case {
        const char *name;
        Pointer pointer;
        // How far the edge is pulled, in points; the length the task ends with, in minutes.
        int pull;
        int endMinutes;
    };
    // 62 points past an hour's edge is nearer two and a half hours than two: a pull that lost the
    // way to the drag threshold gave two.
    for (const Case &c : { Case { "a mouse pulling down", Pointer::Mouse, 62, 150 },
                           Case { "a touch cancelled", Pointer::CancelledTouch, 80, 150 },
                           Case { "a mouse pushing up", Pointer::Mouse, -50, 90 } }) {
        SCOPED_TRACE(c.name);
        const QQuickItem *block = blockOf(gym);
        ASSERT_NE(block, nullptr);
        const double height = block->height();
        // Gripped just above the edge.
        const QPointF grip(block->width() / 2, height - 3);
        const QPoint start = block->mapToScene(grip).toPoint();
        const QPoint end = start + QPoint(0, c.pull);
        const QQuickItem *dayColumn = columnOf(day(1));
        ASSERT_NE(dayColumn, nullptr);
        const auto *column = dayColumn->property("controller").value<CalendarDayController *>();

        dragByHand(c.pointer, start, end, [&](int step, const QPoint &at) {
            if (step <= handSteps / 4)
                return;
            QQuickItem *pulled = blockOf(gym);
            ASSERT_NE(pulled, nullptr);
            EXPECT_NEAR(SceneItems::sceneRectOf(pulled).bottom(), at.y() + height - grip.y(), 1) << "step " << step;
            if (step < handSteps)
                return;
            EXPECT_EQ(timeTextIn(pulled), column->resizedTimeText(gym, height + c.pull));
        });

        EXPECT_EQ(grid->property("contentY").toDouble(), contentY) << "the grid scrolled";
        EXPECT_EQ(gym->dueDate(), day(1, 9));
        EXPECT_EQ(gym->durationMinutes(), c.endMinutes);
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// At a larger text size an hour's block kept two title lines and cut its time below them. Its
// texts fit it at every size: the time whole under the title, the title cut to fewer lines. In a
// crowded day's narrow lanes a title broke inside a word ("Plannin|g"): titles wrap between
// words, and one whose word is wider than its block shows on one line, cut short.
TEST_F(CalendarViewTest, AnHoursBlockShowsItsTimeWholeUnderItsTitleAtEveryTextSize)
{
    ASSERT_NE(window, nullptr);
    const TaskItem *review = TaskBuilder(context())
                                 .titled(u"Quarterly budget review with the finance team"_s)
                                 .due(day(1, 9), true)
                                 .duration(60)
                                 .build();
    for (const QString &title : { u"Planning"_s, u"Design review"_s, u"Extraordinarily long title"_s, u"Sync"_s })
        TaskBuilder(context()).titled(title).due(day(2, 9), true).duration(120).build();
    insertTicks(2, day(2, 9));
    // The titles of the week's blocks that break inside a word: a word wider than the title on
    // a title of more than one line.
    const auto titlesBrokenInAWord = [this] {
        QStringList broken;
        const QList<QQuickItem *> titles = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            const QQuickItem *block = item.parentItem();
            return item.inherits("QQuickText") && item.objectName().isEmpty() && block
                && (block->objectName() == u"timedBlock" || block->objectName() == u"eventBlock");
        });
        for (const QQuickItem *title : titles) {
            const QFontMetricsF metrics(title->property("font").value<QFont>());
            const QString text = title->property("text").toString();
            const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
            const bool wordsFit = std::all_of(words.cbegin(), words.cend(), [&](const QString &word) {
                return metrics.horizontalAdvance(word) <= title->width();
            });
            if (!wordsFit && title->property("lineCount").toInt() > 1)
                broken.append(text);
        }
        return broken;
    };
    for (const double scale : { 1.0, 1.3 }) {
        SCOPED_TRACE(scale);
        fixture.theme.setTextScale(scale);
        WindowFixture::settle();
        QQuickItem *block = blockOf(review);
        ASSERT_NE(block, nullptr);
        QQuickItem *time = SceneItems::visibleNamed(block, u"blockTime"_s);
        ASSERT_NE(time, nullptr);
        const QRectF card = SceneItems::sceneRectOf(block);
        const QRectF timeLine = SceneItems::sceneRectOf(time);
        EXPECT_LE(timeLine.bottom(), card.bottom()) << "the time is cut";
        const QList<QQuickItem *> titles = SceneItems::allVisible(block, [](const QQuickItem &item) {
            return item.inherits("QQuickText") && item.property("text").toString().startsWith(u"Quarterly");
        });
        ASSERT_EQ(titles.size(), 1);
        EXPECT_LE(SceneItems::sceneRectOf(titles.constFirst()).bottom(), timeLine.top());
        EXPECT_EQ(titlesBrokenInAWord(), QStringList());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// One click on an event's chip in the month grid also reached the day's cell under it, which opened
// the day behind the popover.
TEST_F(CalendarViewTest, AClickOnAnEventsChipInTheMonthOpensOnlyItsPopover)
{
    ASSERT_NE(window, nullptr);
    insertTicks(1, day(2, 9));
    fixture.appState.setCalendarMode(CalendarMode::Month);
    WindowFixture::settle();
    QQuickItem *cell = SceneItems::firstVisible(window->contentItem(), [this](const QQuickItem &item) {
        return item.objectName() == u"monthCell" && item.property("day").toDateTime() == day(2);
    });
    ASSERT_NE(cell, nullptr);
    QQuickItem *chip = SceneItems::visibleNamed(cell, u"eventChip"_s);
    ASSERT_NE(chip, nullptr);
    const QObject *openDay = cell->findChild<QObject *>(u"openDayTimer"_s);
    ASSERT_NE(openDay, nullptr);

    SceneItems::click(window, chip);

    EXPECT_TRUE(openedFrameOf(chip->findChild<QObject *>(u"chipPopover"_s)).isValid());
    EXPECT_FALSE(openDay->property("running").toBool()) << "the cell took the click too and opens the day";
    EXPECT_EQ(fixture.appState.calendarMode(), CalendarMode::Month);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The popover stood to the right of its block whatever the room: cut on the week's last day, and
// wholly outside the window in the day mode, where the block fills the column.
TEST_F(CalendarViewTest, AnEventsPopoverOpensInsideTheWindowBesideItsBlock)
{
    ASSERT_NE(window, nullptr);
    const QList<QQuickItem *> columns = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"dayColumn"; });
    ASSERT_EQ(columns.size(), 7);
    const QQuickItem *last =
        *std::max_element(columns.cbegin(), columns.cend(), [](const QQuickItem *a, const QQuickItem *b) {
            return SceneItems::sceneRectOf(a).x() < SceneItems::sceneRectOf(b).x();
        });
    const QDateTime lastDay = last->property("controller").value<CalendarDayController *>()->day();
    insertTicks(1, lastDay.addSecs(9 * 3600));
    insertTicks(1, day(0, 9));
    const QRectF inside = SceneItems::sceneRectOf(window->contentItem());

    for (const CalendarMode mode : { CalendarMode::Week, CalendarMode::Day }) {
        SCOPED_TRACE(int(mode));
        fixture.appState.setCalendarMode(mode);
        WindowFixture::settle();
        QQuickItem *column = columnOf(mode == CalendarMode::Week ? lastDay : day(0));
        ASSERT_NE(column, nullptr);
        QQuickItem *block = SceneItems::visibleNamed(column, u"eventBlock"_s);
        ASSERT_NE(block, nullptr);

        SceneItems::click(window, block);

        const QRectF frame = openedFrameOf(column->findChild<QObject *>(u"eventPopover"_s));
        ASSERT_TRUE(frame.isValid());
        EXPECT_TRUE(inside.contains(frame)) << "the popover spans " << frame.left() << " to " << frame.right();
        // Where the window has room beside the block, the popover leaves it in sight.
        if (mode == CalendarMode::Week) {
            EXPECT_FALSE(frame.intersects(SceneItems::sceneRectOf(block)));
        }
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The agenda kept an edited event's old time: its row stayed, and so did the time it read once.
// A reader coming back into the Agenda (from an event's popover, say) reads every text of three
// words or more that labels nothing, a list's included: each event's second line ("Team · Room 4")
// was read as a text of the page, though its row's description says it.
TEST_F(CalendarViewTest, AReaderComingIntoTheAgendaHearsNoRowsLineAsATextOfThePage)
{
    ASSERT_NE(window, nullptr);
    CalendarScene::seed(fixture);
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    WindowFixture::settle();
    ScreenReader::start();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return SceneItems::visibleNamed(window->contentItem(), u"agendaTimedRow"_s) != nullptr; }));
    WindowFixture::settle();
    QQuickItem *section = SceneItems::visibleNamed(window->contentItem(), u"sectionHost"_s);
    ASSERT_NE(section, nullptr);
    const QStringList read = ScreenReader::textsReadOnEntering(section);
    EXPECT_TRUE(read.isEmpty()) << read.join(u" | "_s).toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, TheAgendaShowsAnEditedEventsNewTime)
{
    ASSERT_NE(window, nullptr);
    insertTicks(1, day(1, 9));
    auto *event = context().fetch<ExternalEvent>().valueOr({}).constFirst();
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    WindowFixture::settle();
    const auto timeShown = [this] {
        QQuickItem *row = SceneItems::visibleNamed(window->contentItem(), u"agendaTimedRow"_s);
        QQuickItem *time = row ? SceneItems::visibleNamed(row, u"agendaTime"_s) : nullptr;
        return time ? time->property("text").toString() : QString();
    };
    ASSERT_EQ(timeShown(), u"9:00 AM"_s);

    // Later the same day, as a write-back to the calendar on this computer leaves it.
    event->setStartDate(day(1, 15).addSecs(30 * 60));
    event->setEndDate(day(1, 16).addSecs(30 * 60));
    WindowFixture::settle();

    EXPECT_EQ(timeShown(), u"3:30 PM"_s);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, ClickingABlockOpensTheMiniEditorAndItsSwitchClearsTheTime)
{
    ASSERT_NE(window, nullptr);
    TaskItem *call = TaskBuilder(context()).titled(u"Call"_s).due(day(1, 2), true).duration(90).build();
    WindowFixture::settle();
    QQuickItem *block = blockOf(call);
    ASSERT_NE(block, nullptr);
    SceneItems::click(window, block);
    WindowFixture::settle();
    QQuickItem *timeSwitch = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (timeSwitch = SceneItems::visibleNamed(window->contentItem(), u"miniEditorTimeSwitch"_s)); }));

    SceneItems::click(window, timeSwitch);
    WindowFixture::settle();

    EXPECT_FALSE(call->hasDueTime());
    EXPECT_EQ(call->dueDate(), day(1));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A block that has the keys shows the ring its column keeps for it, and Return, Enter or Space
// opens its editor as a click does.
TEST_F(CalendarViewTest, ABlockWithTheKeysShowsItsRingAndItsKeysOpenTheEditor)
{
    ASSERT_NE(window, nullptr);
    TaskItem *call = TaskBuilder(context()).titled(u"Call"_s).due(day(1, 2), true).duration(90).build();
    WindowFixture::settle();
    const auto editorShown = [this] {
        return SceneItems::visibleNamed(window->contentItem(), u"miniEditorTimeSwitch"_s) != nullptr;
    };
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space }) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key));
        SCOPED_TRACE(keyName.get());
        QQuickItem *card = blockOf(call);
        ASSERT_NE(card, nullptr);
        QQuickItem *block = card->parentItem();
        block->forceActiveFocus(Qt::TabFocusReason);
        WindowFixture::settle();
        const QQuickItem *ring = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.objectName() == u"focusRing" && item.width() > 0;
        });
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()))
                        .contains(block->mapRectToScene(QRectF(0, 0, block->width(), block->height()))));

        QTest::keyClick(window, key);
        ASSERT_TRUE(QTest::qWaitFor(editorShown));
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editorShown(); }));
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A block far from the hours in view is a Tab stop like the others: it comes into view as it takes
// the keys, and Page Up and Page Down scroll the hours from there.
TEST_F(CalendarViewTest, EveryBlockOfTheWeekIsATabStopAndThePageKeysScrollTheHours)
{
    ASSERT_NE(window, nullptr);
    TaskItem *late = hourFrom(day(1, 22), u"Late call"_s);
    QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
    ASSERT_NE(picker, nullptr);
    picker->forceActiveFocus(Qt::TabFocusReason);
    const auto keysOnLate = [this, late] {
        const QQuickItem *keys = window->activeFocusItem();
        return keys && keys->property("task").value<QObject *>() == late;
    };
    for (int press = 0; press < 100 && !keysOnLate(); ++press) {
        QTest::keyClick(window, Qt::Key_Tab);
        WindowFixture::settle();
    }
    ASSERT_TRUE(keysOnLate());
    const QQuickItem *grid = timelineGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(SceneItems::sceneRectOf(grid).contains(SceneItems::sceneRectOf(window->activeFocusItem()).center()));

    const double scrolled = grid->property("contentY").toDouble();
    QTest::keyClick(window, Qt::Key_PageUp);
    WindowFixture::settle();
    const double up = grid->property("contentY").toDouble();
    EXPECT_LT(up, scrolled);
    EXPECT_TRUE(keysOnLate());
    QTest::keyClick(window, Qt::Key_PageDown);
    WindowFixture::settle();
    EXPECT_GT(grid->property("contentY").toDouble(), up);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, TheToolbarStepsWeeksAndThePickerSwitchesToTheDay)
{
    ASSERT_NE(window, nullptr);
    QQuickItem *next = SceneItems::visibleNamed(window->contentItem(), u"calendarNext"_s);
    ASSERT_NE(next, nullptr);
    SceneItems::click(window, next);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.calendarAnchor(), fixture.clock.now().addDays(7));

    QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.calendarAnchor(), fixture.clock.now());

    fixture.appState.setCalendarMode(CalendarMode::Day);
    WindowFixture::settle();
    EXPECT_NE(columnOf(day(0)), nullptr);
    EXPECT_EQ(columnOf(day(1)), nullptr);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The editor belonged to the block, which went when "The day after" moved the task to the next column.
TEST_F(CalendarViewTest, TheMiniEditorStaysOpenWhenItsNextDayButtonMovesTheTask)
{
    ASSERT_NE(window, nullptr);
    TaskItem *call = hourAtThree(u"Call"_s);
    QQuickItem *block = blockOf(call);
    ASSERT_NE(block, nullptr);
    SceneItems::click(window, block);
    QQuickItem *nextDay = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (nextDay = SceneItems::visibleNamed(window->contentItem(), u"miniEditorNextDay"_s)); }));
    const QString before =
        SceneItems::visibleNamed(window->contentItem(), u"miniEditorDueDay"_s)->property("text").toString();

    SceneItems::click(window, nextDay);
    WindowFixture::settle();

    EXPECT_EQ(call->dueDate(), day(1, 3));
    QQuickItem *dueDay = SceneItems::visibleNamed(window->contentItem(), u"miniEditorDueDay"_s);
    ASSERT_NE(dueDay, nullptr) << "the editor closed";
    EXPECT_NE(dueDay->property("text").toString(), before);
    EXPECT_NE(SceneItems::visibleNamed(window->contentItem(), u"miniEditorNextDay"_s), nullptr);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The label kept the old end until the edge was let go.
TEST_F(CalendarViewTest, ABlocksTimesFollowItsBottomEdgeWhileItIsDragged)
{
    ASSERT_NE(window, nullptr);
    TaskItem *call = hourAtThree(u"Call"_s);
    QQuickItem *block = blockOf(call);
    ASSERT_NE(block, nullptr);
    const QString before = timeTextIn(block);
    ASSERT_FALSE(before.isEmpty());

    const QPoint start = block->mapToScene(QPointF(block->width() / 2, block->height() - 2)).toPoint();
    const QPoint end = start + QPoint(0, int(CalendarDayController::hourHeight));
    pressAndMove(start, end);
    const QString whileDragged = timeTextIn(block);
    release(end);

    EXPECT_EQ(call->durationMinutes(), 120);
    EXPECT_NE(whileDragged, before);
    EXPECT_EQ(whileDragged, timeTextIn(blockOf(call))) << "the end it shows is the end it gives";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Each day's all-day cell was as tall as its own chips: below them, no click or drop and a short
// separator.
TEST_F(CalendarViewTest, AllDayCellsAreAsTallAsTheRowAndTakeClicksAllOver)
{
    ASSERT_NE(window, nullptr);
    for (const QString &title : { u"Pack"_s, u"Travel"_s, u"Unpack"_s })
        TaskBuilder(context()).titled(title).due(day(0), false).build();
    WindowFixture::settle();
    const QList<QQuickItem *> cells = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"allDayCell"; });
    ASSERT_EQ(cells.size(), 7);
    QQuickItem *busy = nullptr;
    QQuickItem *empty = nullptr;
    for (QQuickItem *cell : cells) {
        const auto *controller = cell->property("controller").value<CalendarDayController *>();
        if (controller && controller->day() == day(0))
            busy = cell;
        else if (controller && controller->day() == day(2))
            empty = cell;
    }
    ASSERT_TRUE(busy && empty);
    // The chips show once the store has published the new tasks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy->implicitHeight() > empty->implicitHeight(); }));
    WindowFixture::settle();
    for (const QQuickItem *cell : cells)
        EXPECT_EQ(cell->height(), busy->implicitHeight());

    // A double-click low in the empty day's cell, below where a chip would be, makes a task there.
    const QPoint low = empty->mapToScene(QPointF(empty->width() / 2, busy->implicitHeight() - 4)).toPoint();
    QTest::mouseDClick(window, Qt::LeftButton, {}, low);
    WindowFixture::settle();
    const QObject *quickCreate = empty->findChild<QObject *>(u"quickCreatePopup"_s);
    ASSERT_NE(quickCreate, nullptr);
    EXPECT_TRUE(quickCreate->property("opened").toBool() || quickCreate->property("visible").toBool());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, AModeShownBeforeComesBackAsItWasLeftAndOnlyOnceBuilt)
{
    ASSERT_NE(window, nullptr);
    const QPointer<QQuickItem> column = columnOf(day(0));
    ASSERT_FALSE(column.isNull());
    QQuickItem *grid = timelineGrid();
    ASSERT_NE(grid, nullptr);
    grid->setProperty("contentY", 300);
    const auto show = [this](CalendarMode mode) {
        fixture.appState.setCalendarMode(mode);
        WindowFixture::settle();
        // A mode's first view is built after the frame that shows the toolbar's change.
        EXPECT_TRUE(WindowFixture::drawFrame(*window));
        WindowFixture::settle();
    };

    for (const CalendarMode mode : { CalendarMode::Month, CalendarMode::Day, CalendarMode::Agenda }) {
        SCOPED_TRACE(int(mode));
        show(mode);
        ASSERT_FALSE(column.isNull()) << "the week's view is gone while another mode shows";
        EXPECT_FALSE(column->isVisible());
        EXPECT_EQ(SceneItems::allVisible(window->contentItem(),
                                         [](const QQuickItem &item) { return item.objectName() == u"dayColumn"; })
                      .size(),
                  mode == CalendarMode::Day ? 1 : 0);
    }
    show(CalendarMode::Week);

    ASSERT_FALSE(column.isNull()) << "the week's view was built again";
    EXPECT_EQ(columnOf(day(0)), column.data());
    EXPECT_EQ(grid->property("contentY").toDouble(), 300);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A mode's first view was built only once its mode was chosen, a frame after the click and 150 ms
// of building later. Once the calendar shows, the other modes' views are built ahead, hidden,
// and a click on the picker shows the one built.
TEST_F(CalendarViewTest, EveryModeIsBuiltAheadAndThePickerShowsTheViewBuilt)
{
    ASSERT_NE(window, nullptr);
    QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
    ASSERT_NE(picker, nullptr);
    // Each mode by a part of its view that no other mode's view holds; the day's own column is
    // the one a week's seven don't have.
    const struct {
        CalendarMode mode;
        QString part;
        qsizetype partsBuilt;
    } modes[] = { { CalendarMode::Day, u"dayColumn"_s, 7 + 1 },
                  { CalendarMode::Month, u"calendarMonthView"_s, 1 },
                  { CalendarMode::Agenda, u"calendarAgendaView"_s, 1 },
                  { CalendarMode::Year, u"calendarYearView"_s, 1 } };
    const auto built = [this](const QString &part) { return SceneItems::allNamed(window->contentItem(), part); };
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::ranges::all_of(modes, [&](const auto &mode) { return built(mode.part).size() == mode.partsBuilt; });
    })) << "not every mode's view was built ahead";

    const int segments = int(picker->property("model").toList().size());
    for (const auto &mode : modes) {
        SCOPED_TRACE(int(mode.mode));
        QList<QQuickItem *> hidden = built(mode.part);
        hidden.removeIf([](const QQuickItem *item) { return item->isVisible(); });
        const QPointF segment(picker->width() * (int(mode.mode) + 0.5) / std::max(1, segments), picker->height() / 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, picker->mapToScene(segment).toPoint());
        WindowFixture::settle();

        EXPECT_EQ(fixture.appState.calendarMode(), mode.mode);
        QQuickItem *shown = SceneItems::visibleNamed(window->contentItem(), mode.part);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(hidden.contains(shown)) << "the mode's view was not built ahead or was built again";
        EXPECT_EQ(built(mode.part).size(), mode.partsBuilt);
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A hidden mode's view holds what it showed while the calendar moves on, and catches up as it
// shows: the week a page away, with the task added meanwhile.
TEST_F(CalendarViewTest, AViewHiddenWhileThePageAndTasksChangeShowsThemAsItShows)
{
    ASSERT_NE(window, nullptr);
    fixture.appState.setCalendarMode(CalendarMode::Month);
    WindowFixture::settle();
    fixture.appState.setCalendarAnchor(day(7, 10));
    TaskItem *task = TaskBuilder(context()).titled(u"Plan the trip"_s).due(day(8, 14), true).build();
    WindowFixture::settle();

    fixture.appState.setCalendarMode(CalendarMode::Week);
    WindowFixture::settle();
    EXPECT_NE(columnOf(day(8)), nullptr) << "the week does not show the week paged to";
    EXPECT_EQ(columnOf(day(0)), nullptr);
    EXPECT_NE(blockOf(task), nullptr) << "the task added while the week was hidden is missing";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Laid out hidden, the year's list rested on 2024 under the title "2026" once shown (its years
// had moved under it as the text grew): it goes back to the anchor's year as it shows.
TEST_F(CalendarViewTest, TheYearShowsTheAnchorsYearThoughItsListMovedWhileHidden)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const QList<QQuickItem *> lists = SceneItems::allNamed(window->contentItem(), u"yearList"_s);
        return !lists.isEmpty() && lists.constFirst()->property("ready").toBool();
    })) << "the year's view was not built ahead";
    QQuickItem *hiddenList = SceneItems::allNamed(window->contentItem(), u"yearList"_s).constFirst();
    // Two years up, where its own scrolling would have told the anchor.
    hiddenList->setProperty("following", true);
    QMetaObject::invokeMethod(hiddenList, "positionViewAtIndex", Q_ARG(int, 8), Q_ARG(int, 1));
    hiddenList->setProperty("following", false);
    WindowFixture::settle();

    fixture.appState.setCalendarMode(CalendarMode::Year);
    WindowFixture::settle();
    QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"yearList"_s);
    ASSERT_EQ(list, hiddenList);
    QQuickItem *year = topYearIn(list);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->property("yearAnchor").toDateTime().date().year(), 2026);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Clicked as the calendar opened, before its view was built ahead, the year was built shown and
// started on 2025 under the title "2026". Whenever the click comes (before the build ahead, while
// another mode or the year itself is built ahead, once the year is built hidden), over a few tasks
// or none, its first frame shows the anchor's year at the top and the years one below the other,
// each year and small month at its full height: a small month's height came from layout passes
// that a year built late in a frame had not had, so it was drawn squashed over its neighbours.
TEST(CalendarOpeningTest, AYearClickedAsTheCalendarOpensStartsOnTheAnchorsYear)
{
    enum class Stage { BeforeAnyBuiltAhead, WhileAnotherIsBuiltAhead, WhileTheYearIsBuiltAhead, OnceTheYearIsBuilt };
    const struct {
        Stage stage;
        bool emptyStore;
    } cases[] = { { Stage::BeforeAnyBuiltAhead, false },      { Stage::WhileAnotherIsBuiltAhead, false },
                  { Stage::WhileTheYearIsBuiltAhead, false }, { Stage::OnceTheYearIsBuilt, false },
                  { Stage::BeforeAnyBuiltAhead, true },       { Stage::WhileAnotherIsBuiltAhead, true },
                  { Stage::WhileTheYearIsBuiltAhead, true },  { Stage::OnceTheYearIsBuilt, true } };
    for (const auto &clickCase : cases) {
        const Stage stage = clickCase.stage;
        SCOPED_TRACE(int(stage));
        SCOPED_TRACE(clickCase.emptyStore ? "an empty store" : "a few tasks");
        const QmlWarningCapture warnings;
        WindowFixture fixture;
        if (clickCase.emptyStore) {
            ModelContext &context = fixture.container->mainContext();
            const StoreResult<QList<TaskItem *>> tasks = context.fetch<TaskItem>();
            ASSERT_TRUE(tasks.isOk());
            for (TaskItem *task : tasks.value())
                context.remove(task);
            ASSERT_TRUE(context.save().isOk());
        }
        // From the calendar's first frame on, the loop below turns the build ahead step by step,
        // so no stage passes unseen.
        QQuickWindow *window = openTheCalendarFromTasks(fixture);
        ASSERT_NE(window, nullptr) << warnings.report();
        const auto reached = [&] {
            if (!modeLoaderOf(window, CalendarMode::Year))
                return false;
            switch (stage) {
            case Stage::BeforeAnyBuiltAhead:
                return true;
            case Stage::WhileAnotherIsBuiltAhead:
                return std::ranges::any_of(std::array { CalendarMode::Week, CalendarMode::Day, CalendarMode::Agenda },
                                           [window](CalendarMode mode) { return isBeingBuilt(window, mode); });
            case Stage::WhileTheYearIsBuiltAhead:
                return isBeingBuilt(window, CalendarMode::Year);
            case Stage::OnceTheYearIsBuilt:
                return isBuilt(window, CalendarMode::Year);
            }
            return false;
        };
        ASSERT_TRUE(turnBuildAheadUntil(*window, reached)) << "the calendar never came to the stage the click is for";
        if (stage == Stage::BeforeAnyBuiltAhead) {
            ASSERT_TRUE(SceneItems::allNamed(window->contentItem(), u"yearList"_s).isEmpty());
        }
        clickMode(window, CalendarMode::Year);
        // The first frame that shows the year is drawn as it stands: its years one below the
        // other, the anchor's at the top. Then it stays so.
        QQuickItem *list = nullptr;
        for (int frame = 0; frame < 20 && !list; ++frame) {
            QCoreApplication::processEvents();
            (void)WindowFixture::drawFrame(*window);
            list = SceneItems::visibleNamed(window->contentItem(), u"yearList"_s);
        }
        ASSERT_NE(list, nullptr);
        // The heights of the placed years and their small months in a frame, by their names.
        const auto heightsIn = [list] {
            QMultiMap<QString, qreal> heights;
            for (QQuickItem *year : yearsPlacedIn(list)) {
                heights.insert(year->objectName(), year->height());
                for (const QQuickItem *month : SceneItems::allVisible(
                         year, [](const QQuickItem &item) { return item.objectName() == u"miniMonth"; }))
                    heights.insert(month->objectName(), month->height());
            }
            return heights;
        };
        const QMultiMap<QString, qreal> firstHeights = heightsIn();
        for (const char *when : { "in the first frame", "once settled" }) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Calendar::current().dateOf(fixture.appState.calendarAnchor()).year(), 2026);
            const QList<QQuickItem *> years = yearsPlacedIn(list);
            for (qsizetype i = 1; i < years.size(); ++i)
                EXPECT_GE(SceneItems::sceneRectOf(years[i]).top(), SceneItems::sceneRectOf(years[i - 1]).bottom())
                    << "years drawn over each other";
            const QQuickItem *top = topYearIn(list);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->property("yearAnchor").toDateTime().date().year(), 2026);
            for (int frame = 0; frame < 10; ++frame) {
                WindowFixture::settle();
                (void)WindowFixture::drawFrame(*window);
            }
        }
        // Every year has twelve months, as many to a line: one height for all years, one for all months.
        const QMultiMap<QString, qreal> settledHeights = heightsIn();
        for (const QString &name : { u"yearBlock"_s, u"miniMonth"_s }) {
            SCOPED_TRACE(name.toStdString());
            const QList<qreal> settled = settledHeights.values(name);
            ASSERT_FALSE(settled.isEmpty());
            EXPECT_GT(settled.constFirst(), 0);
            for (const qreal height : settled)
                EXPECT_EQ(height, settled.constFirst());
            for (const qreal height : firstHeights.values(name))
                EXPECT_EQ(height, settled.constFirst()) << "not at its full height in the first frame";
        }
        EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
    }
}

// Another mode clicked while the year is built ahead shows at once, and the year's build goes on
// where it was: it was dropped midway, its months losing their year as they were made ("Cannot
// create delegate"), and not started again until the calendar next came into view.
TEST(CalendarOpeningTest, AModeClickedWhileTheYearIsBuiltAheadLeavesTheYearsBuildGoingOn)
{
    const QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = openTheCalendarFromTasks(fixture);
    ASSERT_NE(window, nullptr) << warnings.report();
    ASSERT_TRUE(turnBuildAheadUntil(*window, [window] { return isBeingBuilt(window, CalendarMode::Year); }))
        << "the year was never built ahead";

    clickMode(window, CalendarMode::Week);
    EXPECT_TRUE(isBeingBuilt(window, CalendarMode::Year) || isBuilt(window, CalendarMode::Year))
        << "the year's build was dropped";
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    EXPECT_EQ(SceneItems::allVisible(window->contentItem(),
                                     [](const QQuickItem &item) { return item.objectName() == u"dayColumn"; })
                  .size(),
              7);
    EXPECT_TRUE(QTest::qWaitFor([window] { return isBuilt(window, CalendarMode::Year); }));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The day pinned at the agenda's top is the day whose rows pass under it: Qt's own pinned label
// kept the day it was made for ("Today" over the rows of the days after).
TEST_F(CalendarViewTest, TheAgendaPinsTheDayWhoseRowsAreAtItsTop)
{
    ASSERT_NE(window, nullptr);
    for (int days = 0; days < 6; ++days) {
        for (int hour = 8; hour < 18; ++hour)
            TaskBuilder(context()).titled(u"Errand %1"_s.arg(hour)).due(day(days, hour), true).build();
    }
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    WindowFixture::settle();
    QQuickItem *agenda = SceneItems::visibleNamed(window->contentItem(), u"calendarAgendaView"_s);
    QQuickItem *list = SceneItems::visibleNamed(agenda, u"agendaList"_s);
    ASSERT_NE(list, nullptr);
    QStringList daysPinned;
    for (int step = 0; step < 24 && !list->property("atYEnd").toBool(); ++step) {
        const QString current = list->property("pinnedSection").toString();
        QQuickItem *pinned = topmostIn(agenda, u"agendaDayHeader"_s);
        ASSERT_NE(pinned, nullptr);
        EXPECT_EQ(pinned->property("section").toString(), current) << "at " << list->property("contentY").toReal();
        if (!daysPinned.contains(current))
            daysPinned.append(current);
        list->setProperty("contentY", list->property("contentY").toReal() + 150);
        WindowFixture::settle();
    }
    EXPECT_GE(daysPinned.size(), 3) << "the list did not scroll over several days";
    QQuickItem *weekday = SceneItems::visibleNamed(topmostIn(agenda, u"agendaDayHeader"_s), u"weekdayLabel"_s);
    ASSERT_NE(weekday, nullptr);
    EXPECT_NE(weekday->property("text").toString(), u"Today"_s);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A task moved to another day in the mini editor, and then several at once as a sync moves them:
// each row stays under its own day's header. Qt's section labels kept the day they were made for,
// so the moved row sat under its old day, after the days between.
TEST_F(CalendarViewTest, EachAgendaRowIsListedUnderItsOwnDayAfterAMove)
{
    ASSERT_NE(window, nullptr);
    TaskItem *bank = TaskBuilder(context()).titled(u"Call the bank"_s).due(day(1, 10), true).build();
    TaskItem *lunch = TaskBuilder(context()).titled(u"Team lunch"_s).due(day(3, 13), true).build();
    TaskItem *parcel = TaskBuilder(context()).titled(u"Pick up parcel"_s).due(day(5, 16), true).build();
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    WindowFixture::settle();
    QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"agendaList"_s);
    ASSERT_NE(list, nullptr);
    const auto expectEachUnderItsDay = [list](qsizetype count) {
        const QStringList rows = agendaRowsByDay(list);
        EXPECT_EQ(rows.size(), count) << rows.join(u"; "_s).toStdString();
        for (const QString &row : rows) {
            const QStringList days = row.section(u": "_s, 1).split(u", "_s);
            EXPECT_EQ(days.value(0), days.value(1)) << row.toStdString();
        }
    };
    expectEachUnderItsDay(3);

    QQuickItem *bankRow = SceneItems::firstVisible(list, [bank](const QQuickItem &item) {
        return item.objectName() == u"agendaTimedRow" && item.property("item").value<QObject *>() == bank;
    });
    ASSERT_NE(bankRow, nullptr);
    SceneItems::click(window, bankRow);
    QQuickItem *nextDay = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (nextDay = SceneItems::visibleNamed(window->contentItem(), u"miniEditorNextDay"_s)); }));
    for (int days = 0; days < 6; ++days)
        SceneItems::click(window, nextDay);
    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();
    ASSERT_EQ(bank->dueDate(), day(7, 10));
    expectEachUnderItsDay(3);

    // A sync moves them all at once, one onto a day of its own, two onto one day.
    lunch->setDueDate(day(0, 18));
    parcel->setDueDate(day(7, 9));
    bank->setDueDate(day(2, 11));
    WindowFixture::settle();
    expectEachUnderItsDay(3);
    EXPECT_EQ(list->property("pinnedSection").toString(), Calendar::current().dateOf(day(0)).toString(Qt::ISODate));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A view built ahead, hidden, shows its all-day band laid out for where it is shown: each cell
// beside the "all-day" label and tall enough for its chips, none over another.
TEST_F(CalendarViewTest, AViewBuiltAheadShowsItsAllDayBandAsOneBuiltShown)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return SceneItems::allNamed(window->contentItem(), u"dayColumn"_s).size() == 7 + 1;
    })) << "the day's view was not built ahead";
    // While it is hidden, the day gets its all-day tasks and the window a new size.
    const QStringList titles { u"Pay the rent"_s, u"Water the plants"_s, u"Call the bank"_s };
    for (const QString &title : titles)
        TaskBuilder(context()).titled(title).due(day(0), false).build();
    WindowFixture::settle();
    window->resize(1200, 900);
    WindowFixture::settle();

    QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
    ASSERT_NE(picker, nullptr);
    const int segments = int(picker->property("model").toList().size());
    const QPointF daySegment(picker->width() * (int(CalendarMode::Day) + 0.5) / std::max(1, segments),
                             picker->height() / 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, picker->mapToScene(daySegment).toPoint());
    WindowFixture::settle();
    ASSERT_EQ(fixture.appState.calendarMode(), CalendarMode::Day);

    QQuickItem *cell = SceneItems::visibleNamed(window->contentItem(), u"allDayCell"_s);
    QQuickItem *label = SceneItems::firstVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.property("text").toString() == u"all-day"; });
    ASSERT_TRUE(cell && label);
    const QRectF cellRect = SceneItems::sceneRectOf(cell);
    EXPECT_FALSE(cellRect.intersects(SceneItems::sceneRectOf(label)));
    QList<QRectF> chips;
    for (const QString &title : titles) {
        SCOPED_TRACE(title.toStdString());
        QQuickItem *chip = SceneItems::firstVisible(cell, [&title](const QQuickItem &item) {
            return item.property("task").isValid() && item.property("title").toString() == title;
        });
        ASSERT_NE(chip, nullptr);
        const QRectF chipRect = SceneItems::sceneRectOf(chip);
        EXPECT_TRUE(cellRect.contains(chipRect)) << "the chip is outside its day's cell";
        for (const QRectF &other : std::as_const(chips))
            EXPECT_FALSE(chipRect.intersects(other)) << "the chip lies over another";
        chips.append(chipRect);
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, ACrowdedAllDayCellStaysShortAndItsMoreOpensTheAgenda)
{
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 300; ++i)
        TaskBuilder(context()).titled(u"Errand %1"_s.arg(i)).due(day(1), false).build();
    TaskBuilder(context()).titled(u"Pack"_s).due(day(2), false).build();
    WindowFixture::settle();
    const auto cellOf = [this](const QDateTime &day) {
        return SceneItems::firstVisible(window->contentItem(), [&day](const QQuickItem &item) {
            const auto *controller = item.property("controller").value<CalendarDayController *>();
            return item.objectName() == u"allDayCell" && controller && controller->day() == day;
        });
    };
    QQuickItem *crowded = cellOf(day(1));
    QQuickItem *single = cellOf(day(2));
    ASSERT_TRUE(crowded && single);
    ASSERT_TRUE(QTest::qWaitFor([&] { return SceneItems::visibleNamed(crowded, u"allDayMoreChip"_s) != nullptr; }));
    WindowFixture::settle();

    // Four chips' height at most, the last of them "+297 more".
    QQuickItem *more = SceneItems::visibleNamed(crowded, u"allDayMoreChip"_s);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->property("text").toString(), u"+297 more"_s);
    EXPECT_LE(crowded->height(), 4 * single->implicitHeight()) << "one chip's cell is " << single->implicitHeight();
    const QRectF cellInScene = crowded->mapRectToScene(QRectF(0, 0, crowded->width(), crowded->height()));
    EXPECT_TRUE(cellInScene.contains(more->mapRectToScene(QRectF(0, 0, more->width(), more->height()))));

    SceneItems::click(window, more);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.calendarMode(), CalendarMode::Agenda);
    EXPECT_EQ(fixture.appState.calendarAnchor(), day(1));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The filter menu cut its last entry to "Calendar Integratio…", and the mode picker its last
// mode to "Agen…" at 130 % text.
TEST_F(CalendarViewTest, TheFilterMenuAndTheModePickerShowEveryEntryWhole)
{
    ASSERT_NE(window, nullptr);
    for (const double scale : { 1.0, 1.3 }) {
        SCOPED_TRACE(scale);
        fixture.theme.setTextScale(scale);
        WindowFixture::settle();
        QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(SceneItems::cutTexts(picker), QStringList());
        QQuickItem *filters = SceneItems::visibleNamed(window->contentItem(), u"calendarFilterButton"_s);
        ASSERT_NE(filters, nullptr);
        SceneItems::click(window, filters);
        WindowFixture::settle();
        const QList<QQuickItem *> entries = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.inherits("QQuickMenuItem") && !item.property("text").toString().isEmpty();
        });
        ASSERT_EQ(entries.size(), 4);
        for (const QQuickItem *entry : entries) {
            const auto *label = entry->property("contentItem").value<QQuickItem *>();
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->property("truncated").toBool()) << entry->property("text").toString().toStdString();
        }
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Ctrl with the wheel over a small month of the year view zooms into that month, not the anchor's.
TEST_F(CalendarViewTest, ZoomingInOverASmallMonthOpensThatMonth)
{
    ASSERT_NE(window, nullptr);
    // The month's view is built ahead, still on March: it glides to the month zoomed into,
    // moving the anchor as it goes, and comes to rest on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !SceneItems::allNamed(window->contentItem(), u"calendarMonthView"_s).isEmpty(); }));
    fixture.appState.setCalendarMode(CalendarMode::Year);
    WindowFixture::settle();
    const QDateTime may = fixture.calendar.at(2026, 5, 1, 0);
    QQuickItem *month = SceneItems::firstVisible(window->contentItem(), [&may](const QQuickItem &item) {
        return item.objectName() == u"miniMonth" && item.property("monthAnchor").toDateTime() == may;
    });
    ASSERT_NE(month, nullptr);

    const QPointF at = month->mapToScene(QPointF(month->width() / 2, month->height() / 2));
    QWheelEvent zoomIn(at, window->mapToGlobal(at.toPoint()), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &zoomIn);
    WindowFixture::settle();

    EXPECT_EQ(fixture.appState.calendarMode(), CalendarMode::Month);
    const auto anchorMonth = [this] {
        return fixture.calendar.calendar().dateOf(fixture.appState.calendarAnchor()).month();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return anchorMonth() == 5; })) << "the month rests on " << anchorMonth();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, ACrowdedDayKeepsItsLanesInsideTheColumnAndItsMoreOpensTheAgenda)
{
    ASSERT_NE(window, nullptr);
    // Far more at once than lanes fit, all overlapping through the morning.
    insertTicks(2000, day(0, 9));
    WindowFixture::settle();
    QQuickItem *column = columnOf(day(0));
    ASSERT_NE(column, nullptr);

    QQuickItem *more = SceneItems::visibleNamed(column, u"moreBlock"_s);
    ASSERT_NE(more, nullptr) << warnings.report();
    auto *controller = column->property("controller").value<CalendarDayController *>();
    ASSERT_NE(controller, nullptr);
    // A few blocks and one "+N", not a lane for each.
    EXPECT_LE(controller->blocks()->rowCount(), controller->laneLimit());
    for (const CalendarDayItemsModel::Row &row : controller->blocks()->rows()) {
        EXPECT_GE(row.x, 0);
        EXPECT_LE(row.x + row.width, column->width()) << row.title.toStdString();
    }
    const QRectF columnInScene = column->mapRectToScene(QRectF(0, 0, column->width(), column->height()));
    const QRectF moreInScene = more->mapRectToScene(QRectF(0, 0, more->width(), more->height()));
    EXPECT_TRUE(columnInScene.contains(moreInScene));

    SceneItems::click(window, more);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.calendarMode(), CalendarMode::Agenda);
    EXPECT_EQ(fixture.appState.calendarAnchor(), day(0));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(CalendarViewTest, TheGridBuildsTheBlocksItScrollsToAndShowsTheFoldTheKeyboardMovesTo)
{
    ASSERT_NE(window, nullptr);
    // The keys out of the days, which the section gave them at start: the grid builds what they reach.
    QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
    ASSERT_NE(picker, nullptr);
    picker->forceActiveFocus(Qt::TabFocusReason);
    const TaskItem *night = TaskBuilder(context()).titled(u"Night"_s).due(day(0, 1), true).build();
    // More at 02:00 than a week's column has lanes: its "+N" is a stop of the keyboard's.
    insertTicks(20, day(0, 2));
    WindowFixture::settle();
    QQuickItem *grid = timelineGrid();
    QQuickItem *column = columnOf(day(0));
    ASSERT_TRUE(grid && column);
    grid->setProperty("contentY", 10 * CalendarDayController::hourHeight);
    WindowFixture::settle();
    EXPECT_EQ(blockOf(night), nullptr) << "hours above what the grid shows";

    QQuickItem *more = SceneItems::visibleNamed(column, u"moreBlock"_s);
    ASSERT_NE(more, nullptr);
    more->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();

    const double top = grid->property("contentY").toDouble();
    EXPECT_LE(top, more->y());
    EXPECT_GE(top + grid->height(), more->y() + more->height());
    EXPECT_NE(blockOf(night), nullptr) << "built once the grid came near it";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// At a larger text size today's number stays inside its mark in every mode that marks it, and
// the mode switch stays where it is whichever mode it shows.
TEST_F(CalendarViewTest, AtLargerTextTodaysNumberStaysInItsMarkTheTitleWholeAndTheModeSwitchInPlace)
{
    ASSERT_NE(window, nullptr);
    window->resize(1280, 800);
    fixture.theme.setTextScale(1.3);
    std::optional<qreal> pickerX;
    for (const CalendarMode mode : CalendarModes::all) {
        SCOPED_TRACE(int(mode));
        fixture.appState.setCalendarMode(mode);
        WindowFixture::settle();
        QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
        ASSERT_NE(picker, nullptr);
        const qreal x = SceneItems::sceneRectOf(picker).x();
        EXPECT_EQ(x, pickerX.value_or(x));
        pickerX = x;
        const QQuickItem *title = SceneItems::visibleNamed(window->contentItem(), u"calendarTitle"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();

        const QList<QQuickItem *> marks = SceneItems::allVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"todayMark"; });
        EXPECT_EQ(marks.isEmpty(), mode == CalendarMode::Agenda || mode == CalendarMode::Year);
        // The year paints today's number on its circle: the number, in the bold face it is drawn
        // in, fits the circle as the other modes' numbers fit their marks.
        if (mode == CalendarMode::Year) {
            const QList<QQuickItem *> weeks = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                const auto *small = qobject_cast<const SmallMonthWeeksItem *>(&item);
                return small && !small->todayMark().isEmpty();
            });
            ASSERT_EQ(weeks.size(), 1);
            const auto *small = qobject_cast<const SmallMonthWeeksItem *>(weeks.constFirst());
            QFont bold = small->property("font").value<QFont>();
            bold.setBold(true);
            const QFontMetricsF metrics(bold);
            const QString number = QString::number(Calendar::current().dateOf(Clock::now()).day());
            const QRectF mark = small->todayMark();
            EXPECT_LE(metrics.horizontalAdvance(number) + 2, mark.width()) << number.toStdString();
            EXPECT_LE(metrics.height(), mark.height() + 1);
            EXPECT_EQ(bold.pixelSize(), fixture.theme.captionSize()) << "the year's numbers grow with the text";
        }
        for (QQuickItem *mark : marks) {
            const QRectF box = SceneItems::sceneRectOf(mark);
            const QList<QQuickItem *> numbers =
                SceneItems::allVisible(mark->parentItem(), [&box](const QQuickItem &item) {
                    return item.inherits("QQuickText") && !item.property("text").toString().isEmpty()
                        && box.contains(SceneItems::sceneRectOf(&item).center());
                });
            ASSERT_EQ(numbers.size(), 1);
            const QQuickItem *number = numbers.constFirst();
            EXPECT_LE(number->property("contentWidth").toReal() + 2, box.width())
                << number->property("text").toString().toStdString();
            EXPECT_LE(number->property("contentHeight").toReal(), box.height() + 1);
        }
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// At a larger text size a crowded day of the month grid shows fewer chips, so its count of the
// rest stays inside the cell instead of under the next week's row.
TEST_F(CalendarViewTest, AtLargerTextACrowdedMonthDayKeepsItsCountInsideTheCell)
{
    ASSERT_NE(window, nullptr);
    window->resize(1280, 800);
    for (int i = 0; i < 50; ++i)
        (void)TaskBuilder(context()).titled(u"Errand %1"_s.arg(i)).due(day(2, 9), true).build();
    fixture.appState.setCalendarMode(CalendarMode::Month);
    for (const double scale : { 1.0, 1.3 }) {
        SCOPED_TRACE(scale);
        fixture.theme.setTextScale(scale);
        WindowFixture::settle();
        QQuickItem *cell = SceneItems::firstVisible(window->contentItem(), [this](const QQuickItem &item) {
            return item.objectName() == u"monthCell" && item.property("day").toDateTime() == day(2);
        });
        ASSERT_NE(cell, nullptr);
        QQuickItem *overflow = SceneItems::visibleNamed(cell, u"overflowButton"_s);
        ASSERT_NE(overflow, nullptr);
        const qsizetype chips = SceneItems::allVisible(cell, [](const QQuickItem &item) {
                                    return item.objectName() == u"calendarTaskChip";
                                }).size();
        EXPECT_EQ(overflow->property("text").toString(), u"+%1 more"_s.arg(50 - chips));
        EXPECT_LE(SceneItems::sceneRectOf(overflow).bottom(), SceneItems::sceneRectOf(cell).bottom());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A window that opens to the calendar puts the keys on the days its mode shows, and shows them
// there as it shows the first control of any other section it opens to: one ring until the first
// click, on what has the keys, in every mode (the month's on today's cell), and none elsewhere.
// The agenda puts them on its first timed row, which showed no ring when the rows came after the
// keys; with all-day items alone, on the first chip; with nothing listed, on what it says
// instead: they were on its hidden list.
TEST(CalendarStartTest, TheWindowOpenedToTheCalendarRingsOnlyWhereItPutTheKeys)
{
    // The seeded store's tasks are all-day.
    enum class Listed { Nothing, AllDay, Timed };
    const struct {
        CalendarMode mode;
        Listed listed;
        const char16_t *keysOn;
    } cases[] = {
        { CalendarMode::Year, Listed::Timed, nullptr },
        { CalendarMode::Month, Listed::Timed, u"calendarMonthView" },
        { CalendarMode::Week, Listed::Timed, nullptr },
        { CalendarMode::Day, Listed::Timed, nullptr },
        { CalendarMode::Agenda, Listed::Timed, u"agendaList" },
        { CalendarMode::Agenda, Listed::AllDay, u"agendaAllDayChip" },
        { CalendarMode::Agenda, Listed::Nothing, u"agendaEmptyState" },
    };
    for (const auto &[mode, listed, keysOn] : cases) {
        SCOPED_TRACE(CalendarModes::toString(mode).toStdString() + " listing " + std::to_string(int(listed)));
        QmlWarningCapture warnings;
        WindowFixture fixture;
        ModelContext &context = fixture.container->mainContext();
        if (listed == Listed::Nothing) {
            for (TaskItem *task : context.fetch<TaskItem>().valueOr({}))
                task->setIsInTrash(true);
        }
        if (listed == Listed::Timed)
            TaskBuilder(context).titled(u"Dentist"_s).due(fixture.clock.now().addSecs(3600), true).build();
        fixture.appState.setCalendarAnchor(fixture.clock.now());
        fixture.appState.setCalendarMode(mode);
        fixture.appState.setSection(AppSection::Calendar);
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
        const QQuickItem *view = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            view = SceneItems::visibleNamed(window->contentItem(), u"calendarModeView"_s);
            return view && view->isAncestorOf(window->activeFocusItem());
        })) << QDebug::toString(window->activeFocusItem()).toStdString();
        WindowFixture::settle();
        const QQuickItem *keys = window->activeFocusItem();
        EXPECT_TRUE(keys->isVisible());
        // On the named item, or on its current row.
        if (keysOn) {
            const QQuickItem *named = keys;
            while (named && named->objectName() != QString::fromUtf16(keysOn))
                named = named->parentItem();
            EXPECT_NE(named, nullptr) << QDebug::toString(keys).toStdString();
        }
        const QList<QQuickItem *> rings = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.objectName() == u"focusRing" && item.width() > 0;
        });
        ASSERT_EQ(rings.size(), 1) << QDebug::toString(keys).toStdString();
        auto *target = rings.front()->property("target").value<QQuickItem *>();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target == keys || keys->isAncestorOf(target))
            << QDebug::toString(target).toStdString() << " " << QDebug::toString(keys).toStdString();
        if (mode == CalendarMode::Month) {
            EXPECT_EQ(target->objectName(), u"monthCell"_s);
            EXPECT_NE(SceneItems::visibleNamed(target, u"todayMark"_s), nullptr);
        }
        EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
    }
}
