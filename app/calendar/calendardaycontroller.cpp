/*
 * Lays out one day column: its all-day chips and its timed blocks, each as rows of a model. A new
 * day, map or column width emits inputsChanged, which queues one rebuild(). That splits the day's
 * items into all-day and timed, puts the timed ones in lanes and keeps the full layout in
 * m_laidOut, from which showWindow() gives the model the rows near the viewport. Scrolling only
 * moves that window and lays nothing out again. Drops and resizes go the other way, from a height
 * in the column to a time for the task.
 */
#include "app/calendar/calendardaycontroller.h"

#include "app/calendar/calendarrecords.h"
#include "app/viewservices.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/services/calendar/calendarscheduler.h"
#include "core/services/calendar/timelineitem.h"
#include "core/services/tasks/dayload.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "integrations/providerlook.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "platform/weekdaynames.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
constexpr double marksHeight = 30;
constexpr int msPerMinute = 60'000;

// The lines a block's texts take in the theme's type sizes, and the block's padding around them:
// the title's first line starts below the top padding and the time's line sits right under the
// title, above the bottom padding.
struct BlockTextRoom {
    static constexpr double topPadding = 3;
    static constexpr double timeGap = 1;
    static constexpr double bottomPadding = 2;
    // How much narrower than its block a title is: the bar and the margins beside it, and an
    // event's provider symbol too.
    static constexpr double taskTitleInset = 11;
    static constexpr double eventTitleInset = 22;

    explicit BlockTextRoom(const ThemeManager &theme)
        : titleMetrics(titleFont(theme))
    {
        QFont time;
        time.setPixelSize(theme.tinySize());
        titleLine = titleMetrics.lineSpacing();
        timeLine = QFontMetricsF(time).lineSpacing();
    }
    // Static because the constructor calls it to initialise titleMetrics, before the other members
    // are set.
    [[nodiscard]] static QFont titleFont(const ThemeManager &theme)
    {
        QFont title;
        title.setPixelSize(theme.footnoteSize());
        title.setWeight(QFont::Medium);
        return title;
    }
    [[nodiscard]] bool fitsTime(double height) const
    {
        // With a title line of 16 and a time line of 14, a block needs 3 + 16 + 1 + 14 + 2 = 36
        // points to show its time.
        return height >= topPadding + titleLine + timeGap + timeLine + bottomPadding;
    }
    // Two title lines where they fit above the time line, when it shows, and where the title's
    // first word fits a line: a title wraps between words and only its last line is cut short, so
    // a first word wider than the block shows on one line, cut short, rather than spill over.
    [[nodiscard]] int titleLines(double height, bool showsTime, const QString &title, double titleWidth) const
    {
        // With those same lines of 16 and 14, two title lines need 52 points beside a time and 37
        // without one.
        const double time = showsTime ? timeGap + timeLine : 0;
        if (height < topPadding + 2 * titleLine + time + bottomPadding)
            return 1;
        const QString words = title.trimmed();
        const qsizetype firstSpace = words.indexOf(u' ');
        // A title of one word has no space, and the length -1 then measures the whole of it.
        return titleMetrics.horizontalAdvance(words, firstSpace < 0 ? -1 : int(firstSpace)) <= titleWidth ? 2 : 1;
    }

    QFontMetricsF titleMetrics;
    double titleLine = 0;
    double timeLine = 0;
};

double minutesAt(double y)
{
    return y / CalendarDayController::hourHeight * 60;
}

QString shortTimeOf(const QDateTime &instant, const Calendar &calendar)
{
    return DateHelpers::shortTime(calendar.timeOf(instant), calendar.locale());
}

// The length, in whole half hours and one at least, of a block whose bottom edge was dragged to
// this height.
int resizedMinutes(double height)
{
    // A block is drawn blockGap shorter than its time, so the gap is added back before rounding. A
    // height that stands for 75 minutes is 2.5 half hours, which rounds to 3 and gives 90 minutes.
    const double halfHours =
        std::round(minutesAt(height + CalendarDayController::blockGap) / CalendarDayController::slotMinutes);
    return int(std::max(1.0, halfHours)) * CalendarDayController::slotMinutes;
}
} // namespace

CalendarDayController::CalendarDayController(QObject *parent)
    : QObject(parent)
{
}

CalendarDayController::CalendarDayController(ModelContext &context, ThemeManager &theme, const CalendarRecords &records,
                                             QObject *parent)
    : QObject(parent)
{
    attach(context, theme, records);
}

void CalendarDayController::classBegin()
{
    ViewServices &services = ViewServices::of(this);
    // While this is set, rebuild() returns at once and followViewport() works out no hours, so the
    // properties QML sets one by one cost no layout.
    m_isBeingMade = true;
    attach(services.context(), services.theme(), services.calendarRecords());
}

void CalendarDayController::componentComplete()
{
    // Cleared first, as followViewport() and rebuild() would otherwise both return early.
    m_isBeingMade = false;
    // The window of the viewport QML gave, now that it has also said whether the column shows.
    if (m_window)
        followViewport();
    // Called directly rather than queued. It also clears m_rebuildPending, so a rebuild queued by
    // the setters during creation finds nothing left to do.
    rebuild();
}

void CalendarDayController::attach(ModelContext &context, ThemeManager &theme, const CalendarRecords &records)
{
    // Plain pointers, null in an object from the default constructor until this runs, which is why
    // rebuild() and droppedTask() check theirs.
    m_context = &context;
    m_theme = &theme;
    m_records = &records;
    connect(this, &CalendarDayController::inputsChanged, this, &CalendarDayController::scheduleRebuild);
    // The blocks fit their texts to the text size.
    connect(&theme, &ThemeManager::textScaleChanged, this, &CalendarDayController::scheduleRebuild);
    // The blocks name who took their task.
    connect(&records, &CalendarRecords::accountsChanged, this, &CalendarDayController::scheduleRebuild);
}

void CalendarDayController::scheduleRebuild()
{
    // A new day and three new maps set in a row queue one rebuild, which runs from the event loop
    // when all of them are in place.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // With this object as the context, Qt drops the queued call if the column is destroyed before
    // it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct rebuild() in the meantime clears the flag, and the layout is not made
            // twice.
            if (m_rebuildPending)
                rebuild();
        },
        Qt::QueuedConnection);
}

void CalendarDayController::setDay(const QDateTime &day)
{
    if (m_day == day)
        return;
    m_day = day;
    Q_EMIT inputsChanged();
    // Whether the column is today depends on its day as well as on the clock.
    Q_EMIT nowChanged();
}

QVariant CalendarDayController::tasksByDay() const
{
    return QVariant::fromValue(m_tasksByDay);
}

QVariant CalendarDayController::externalByDay() const
{
    return QVariant::fromValue(m_externalByDay);
}

QVariant CalendarDayController::busyByDay() const
{
    return QVariant::fromValue(m_busyByDay);
}

void CalendarDayController::setTasksByDay(const QVariant &map)
{
    // A map already held must not signal, since inputsChanged leads to a whole new layout.
    if (CalendarDayMaps::isHeld(m_tasksByDay, map))
        return;
    m_tasksByDay = map.value<CalendarDayMaps::TasksByDay>();
    Q_EMIT inputsChanged();
}

void CalendarDayController::setExternalByDay(const QVariant &map)
{
    if (CalendarDayMaps::isHeld(m_externalByDay, map))
        return;
    m_externalByDay = map.value<CalendarDayMaps::ExternalByDay>();
    Q_EMIT inputsChanged();
}

void CalendarDayController::setBusyByDay(const QVariant &map)
{
    if (CalendarDayMaps::isHeld(m_busyByDay, map))
        return;
    m_busyByDay = map.value<CalendarDayMaps::BusyByDay>();
    Q_EMIT inputsChanged();
}

void CalendarDayController::setColumnWidth(double width)
{
    // The comparison is relative to the smaller value, so a width of 0 equals only another 0 and
    // the first real width gets through.
    if (qFuzzyCompare(m_columnWidth, width))
        return;
    m_columnWidth = width;
    Q_EMIT inputsChanged();
}

// The first viewport given sets a window, whatever its values: until then every block is built.
void CalendarDayController::setViewportTop(double top)
{
    if (qFuzzyCompare(m_viewportTop, top) && m_window)
        return;
    m_viewportTop = top;
    Q_EMIT viewportChanged();
    followViewport();
}

void CalendarDayController::setViewportHeight(double height)
{
    if (qFuzzyCompare(m_viewportHeight, height) && m_window)
        return;
    m_viewportHeight = height;
    Q_EMIT viewportChanged();
    // The grid's height settles as the all-day row above it gets its chips, in the frame that
    // first shows the column: a window that still covers the viewport stays, so that frame builds
    // no more blocks. The next scroll moves it as usual.
    if (m_window && !m_isBeingMade && m_window->covers(m_viewportTop, height))
        return;
    followViewport();
}

// Showing the column changes no block: the switch to it stays one frame, and the hours around the
// viewport come with its first scroll.
void CalendarDayController::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT viewportChanged();
}

void CalendarDayController::setHoldsWholeDay(bool whole)
{
    if (m_wholeDay == whole)
        return;
    m_wholeDay = whole;
    Q_EMIT viewportChanged();
    // Turning this on shows every laid out row, and turning it off goes back to those in the
    // window. During creation the rebuild() in componentComplete() does this instead.
    if (!m_isBeingMade)
        showWindow();
}

void CalendarDayController::followViewport()
{
    if (m_isBeingMade) {
        // An empty window is not the same as no window: it records that a viewport was given, so
        // showWindow() will filter the rows. The real hours wait for componentComplete(), when all
        // properties are known.
        m_window = m_window.value_or(CalendarBlockWindow::none());
        return;
    }
    // A hidden column gets no margin: a viewport from 8.5 to 14.2 hours builds hours 8 to 15,
    // where a shown one builds 6 to 17.
    const CalendarBlockWindow window =
        m_window.value_or(CalendarBlockWindow::none())
            .following(m_viewportTop, m_viewportHeight, m_shown ? CalendarBlockWindow::marginHours : 0);
    // A scroll that stays inside the window gets the same window back and ends here, leaving the
    // model alone.
    if (m_window == window)
        return;
    m_window = window;
    showWindow();
}

// Keeps a block's row in the model while the block is held, even when it is scrolled out of the
// window. This only notes the id: the rows change at the next showWindow(), so letting go removes
// nothing at once. The ids outlast a rebuild, which does not clear them.
void CalendarDayController::hold(const QString &itemId, bool held)
{
    if (held)
        m_held.insert(itemId);
    else
        m_held.remove(itemId);
}

void CalendarDayController::showWindow()
{
    // With no window, no viewport was ever given, and the column builds all its blocks.
    if (!m_window || m_wholeDay) {
        m_blocks.setRows(m_laidOut);
        return;
    }
    QList<CalendarDayItemsModel::Row> kept;
    for (const CalendarDayItemsModel::Row &row : std::as_const(m_laidOut)) {
        if (row.kind == CalendarDayItemsModel::Kind::More || m_held.contains(row.id)
            || m_window->meets(row.y, row.height))
            kept.append(row);
    }
    m_blocks.setRows(kept);
}

QList<TaskItem *> CalendarDayController::tasksOfDay() const
{
    return m_tasksByDay.value(m_day);
}

QList<ExternalEvent *> CalendarDayController::eventsOfDay() const
{
    return m_externalByDay.value(m_day);
}

QList<SharedBusyBlock *> CalendarDayController::busyOfDay() const
{
    return m_busyByDay.value(m_day);
}

QString CalendarDayController::weekdayName() const
{
    const Calendar calendar = Calendar::current();
    return WeekdayNames::name(calendar, Calendar::weekday(calendar.dateOf(m_day)), QLocale::ShortFormat);
}

QString CalendarDayController::dayNumber() const
{
    return m_day.isValid() ? QString::number(Calendar::current().dateOf(m_day).day()) : QString();
}

QString CalendarDayController::dateText() const
{
    const Calendar calendar = Calendar::current();
    return calendar.locale().toString(calendar.dateOf(m_day), QLocale::LongFormat);
}

QString CalendarDayController::allDayItemName(const QString &title) const
{
    return tr("%1, all day, %2").arg(title, dateText());
}

bool CalendarDayController::isToday() const
{
    return m_day.isValid() && Calendar::current().isInToday(m_day);
}

QString CalendarDayController::loadLabel() const
{
    // The whole lists are passed on, so items folded behind a "more" chip still count towards the
    // load.
    return DayLoad::label(
        DayLoad::minutes(Calendar::current().dateOf(m_day), tasksOfDay(), eventsOfDay(), busyOfDay()));
}

double CalendarDayController::nowY() const
{
    const QTime time = Calendar::current().timeOf(Clock::now());
    // 13:30 gives 13.5 hour heights. Seconds are left out, so the value changes once a minute.
    return (time.hour() + time.minute() / 60.0) * hourHeight;
}

int CalendarDayController::msToNextMinute() const
{
    const QTime time = Calendar::current().timeOf(Clock::now());
    // At 42.250 seconds past the minute this is 60000 - 42250 = 17750 ms. The result runs from 1
    // to 60000 and is never 0, so a timer set to it cannot fire in a tight loop.
    return msPerMinute - (time.second() * 1000 + time.msec());
}

void CalendarDayController::refreshNow()
{
    Q_EMIT nowChanged();
}

// Fills what a timed block and an all-day chip of a task have in common; the caller adds the id
// and, for a timed block, the place and size. A chip passes a height of 0, which turns the marks
// off.
CalendarDayItemsModel::Row CalendarDayController::taskBlock(TaskItem &task, double height) const
{
    CalendarDayItemsModel::Row row;
    row.kind = CalendarDayItemsModel::Kind::Task;
    row.object = &task;
    row.color = CalendarScheduler::color(task, *m_theme);
    row.title = task.title().isEmpty() ? tr("Untitled") : task.title();
    row.toolTip = task.title();
    row.isCompleted = task.isCompleted();
    row.isShared = task.isSharedWithPartner();
    row.hasAssignee = task.assigneeID().has_value();
    // hasAssignee stays true when no account matches the id, so a block can have an assignee
    // without an account to name.
    for (UserAccount *account : m_records->accounts()) {
        if (row.hasAssignee && account->id() == *task.assigneeID()) {
            row.assignee = account;
            break;
        }
    }
    row.showsMarks = height >= marksHeight;
    if (const auto due = task.dueDate())
        row.timeText = taskTimeText(task, *due);
    return row;
}

QString CalendarDayController::taskTimeText(TaskItem &task, const QDateTime &start)
{
    const std::optional<int> own = task.durationMinutes();
    // A missing, zero or negative duration falls back to the length the timeline item gives the
    // task.
    const int minutes = own && *own > 0 ? *own : TimelineItem(task).durationMinutes();
    return blockTimeText(start, start.addSecs(qint64(minutes) * 60));
}

int CalendarDayController::laneLimit() const
{
    // The narrowest lane holds as much of its title at a larger text size as at 100 %.
    const double narrowest = minimumLaneWidth * (m_theme ? m_theme->textScale() : 1.0);
    // A number of lanes has one gap fewer than lanes, so one gap is added to the width before
    // dividing. Lanes of 50 with gaps of 2 in 154 points give 156 / 52 = 3. The clamp below keeps
    // one lane even when the column has no width yet.
    const int fitting = int((m_columnWidth - 2 * laneMargin + laneGap) / (narrowest + laneGap));
    return std::clamp(fitting, 1, maximumLanes);
}

void CalendarDayController::rebuild()
{
    if (!m_theme || m_isBeingMade)
        return;
    m_rebuildPending = false;
    QList<TimelineItem> timed;
    QList<CalendarDayItemsModel::Row> allDay;
    // A crowded all-day cell builds only the chips it shows.
    qsizetype allDayCount = 0;
    // Counts every all-day item it is asked about, shown or not, so allDayCount ends as the day's
    // total while rows are made only for the first ones.
    const auto shownAllDay = [&allDayCount] { return allDayCount++ < maximumAllDayChips; };
    const QList<TaskItem *> tasks = tasksOfDay();
    const QList<ExternalEvent *> events = eventsOfDay();
    const QList<SharedBusyBlock *> busy = busyOfDay();
    for (TaskItem *task : tasks) {
        if (task->hasDueTime()) {
            timed.append(TimelineItem(*task));
            continue;
        }
        if (!shownAllDay())
            continue;
        CalendarDayItemsModel::Row row = taskBlock(*task, 0);
        row.id = TimelineItem(*task).id();
        allDay.append(row);
    }
    for (ExternalEvent *event : events) {
        if (!event->isAllDay()) {
            timed.append(TimelineItem(*event));
            continue;
        }
        if (!shownAllDay())
            continue;
        CalendarDayItemsModel::Row row;
        row.kind = CalendarDayItemsModel::Kind::Event;
        row.object = event;
        row.id = TimelineItem(*event).id();
        allDay.append(row);
    }
    for (SharedBusyBlock *block : busy) {
        if (block->hasTime()) {
            timed.append(TimelineItem(*block));
            continue;
        }
        if (!shownAllDay())
            continue;
        CalendarDayItemsModel::Row row;
        row.kind = CalendarDayItemsModel::Kind::Busy;
        row.object = block;
        row.id = TimelineItem(*block).id();
        allDay.append(row);
    }
    if (allDayCount > maximumAllDayChips) {
        // The "more" chip takes the place of the last one. With a maximum of 3 and 7 items, three
        // rows were made, two stay and the chip says +5. A day with exactly the maximum keeps all
        // its chips and gets no "more".
        allDay.resize(maximumAllDayChips - 1);
        CalendarDayItemsModel::Row more;
        more.kind = CalendarDayItemsModel::Kind::More;
        more.id = u"more-all-day"_s;
        const qsizetype folded = allDayCount - allDay.size();
        more.title = tr("+%L1 more").arg(folded);
        // The plural form takes an int, so the count is capped to the largest one.
        more.toolTip = tr("%n more all-day item(s): show the day in the agenda", nullptr,
                          int(std::min<qsizetype>(folded, std::numeric_limits<int>::max())));
        allDay.append(more);
    }
    m_allDayItems.setRows(allDay);

    QList<CalendarDayItemsModel::Row> placed;
    const CalendarDayLayout dayLayout = calendarLayoutBlocks(timed, laneLimit());
    const auto place = [this](CalendarDayItemsModel::Row &row, int lane, int laneCount, double startMinutes) {
        // Lanes share the width inside the margins equally: lane 1 of 2 starts at half of that
        // width plus the left margin. The lower limit of 1 keeps the division from a lane count of
        // 0.
        const double laneWidth = (m_columnWidth - 2 * laneMargin) / std::max(1, laneCount);
        row.x = lane * laneWidth + laneMargin;
        row.y = startMinutes / 60 * hourHeight;
        row.width = std::max(minimumBlockWidth, laneWidth - laneGap);
    };
    const BlockTextRoom room(*m_theme);
    for (const CalendarBlockLayout &layout : dayLayout.blocks) {
        // An hour's block is one hour height less the gap that parts it from the next block. A
        // very short item is raised to the minimum height.
        const double height =
            std::max(minimumBlockHeight, (layout.endMinutes - layout.startMinutes) / 60 * hourHeight - blockGap);
        CalendarDayItemsModel::Row row;
        double titleInset = BlockTextRoom::taskTitleInset;
        if (TaskItem *task = layout.item.task()) {
            row = taskBlock(*task, height);
            row.showsTime = room.fitsTime(height);
        } else if (ExternalEvent *event = layout.item.event()) {
            titleInset = BlockTextRoom::eventTitleInset;
            row.kind = CalendarDayItemsModel::Kind::Event;
            row.object = event;
            row.color = CalendarExternal::displayColor(*event);
            row.title = event->title().isEmpty() ? tr("(No title)") : event->title();
            row.toolTip = event->title() + u" \u00B7 "_s + CalendarExternal::calendarName(*event);
            row.symbol = ProviderLook::of(CalendarExternal::providerKey(*event)).symbol;
            row.timeText = CalendarExternal::timeRangeText(*event);
            row.showsTime = room.fitsTime(height);
        } else {
            // A busy block gets neither a title nor a time text here.
            row.kind = CalendarDayItemsModel::Kind::Busy;
            row.object = layout.item.busy();
        }
        row.id = layout.item.id();
        place(row, layout.lane, layout.laneCount, layout.startMinutes);
        row.height = height;
        // Comes after place() and the choice of showsTime, because the number of title lines
        // depends on the final width and on whether a time line takes up room.
        row.titleLines = room.titleLines(height, row.showsTime, row.title, row.width - titleInset);
        placed.append(row);
    }
    for (const CalendarLaneFold &fold : dayLayout.folds) {
        CalendarDayItemsModel::Row row;
        row.kind = CalendarDayItemsModel::Kind::More;
        // Named after its start, as more-540 for a fold at 9:00, so the row has the same id after
        // a rebuild while the fold starts at the same minute.
        row.id = u"more-%1"_s.arg(fold.startMinutes);
        row.title = tr("+%1").arg(fold.count);
        row.toolTip = tr("%n more at this time: show the day in the agenda", nullptr, fold.count);
        place(row, fold.lane, fold.laneCount, fold.startMinutes);
        row.height = std::max(minimumBlockHeight, (fold.endMinutes - fold.startMinutes) / 60 * hourHeight - blockGap);
        placed.append(row);
    }
    // The full layout is stored before showWindow() reads it, and stays for later scrolls to
    // filter.
    m_laidOut = placed;
    showWindow();
    Q_EMIT contentChanged();
}

QDateTime CalendarDayController::slotAt(double y, bool nearest) const
{
    // A y at 9:50 is 19.67 half hours: the nearest slot is 10:00, while rounding down gives 9:30,
    // the slot that y lies in. A y above or below the day is clamped to its first or last slot.
    const double halfHours = minutesAt(y) / slotMinutes;
    const int minutes =
        std::clamp(int(nearest ? std::round(halfHours) : std::floor(halfHours)) * slotMinutes, 0, lastSlotMinutes);
    // The wall clock of the row, not minutes after midnight: a clock change shifts those.
    return CalendarScheduler::place(Calendar::current().dateOf(m_day), minutes / 60, minutes % 60);
}

TaskItem *CalendarDayController::droppedTask(const QString &text) const
{
    return m_records ? CalendarScheduler::task(text, m_records->tasks()) : nullptr;
}

bool CalendarDayController::dropOnSlot(const QString &text, double y)
{
    TaskItem *task = droppedTask(text);
    if (!task || !m_day.isValid())
        return false;
    // A task was found, so m_records is set, and attach() sets m_context before it: the context
    // needs no check here.
    CalendarScheduler::reschedule(*task, slotAt(y, true), *m_context);
    return true;
}

bool CalendarDayController::dropAllDay(const QString &text)
{
    TaskItem *task = droppedTask(text);
    if (!task || !m_day.isValid())
        return false;
    CalendarScheduler::rescheduleAllDay(*task, Calendar::current().dateOf(m_day), *m_context);
    return true;
}

void CalendarDayController::resize(TaskItem *task, double height)
{
    if (!task || !m_context)
        return;
    TaskActions::setDuration(*task, resizedMinutes(height), *m_context);
}

QString CalendarDayController::resizedTimeText(TaskItem *task, double height) const
{
    const std::optional<QDateTime> due = task ? task->dueDate() : std::nullopt;
    if (!due)
        return {};
    // Uses the same rounding as resize(), so the text during a drag names the end that letting go
    // will store.
    return blockTimeText(*due, due->addSecs(qint64(resizedMinutes(height)) * 60));
}

QString CalendarDayController::movedTimeText(TaskItem *task, double y) const
{
    if (!task || !task->dueDate() || !m_day.isValid())
        return {};
    // Takes the same nearest slot as dropOnSlot(), so the time shown while dragging is the one a
    // drop at this height would give.
    return taskTimeText(*task, slotAt(y, true));
}

QString CalendarDayController::blockTimeText(const QDateTime &start, const QDateTime &end)
{
    const Calendar calendar = Calendar::current();
    // Both ends go through one Calendar, so they share its locale and time zone.
    return tr("%1 \u2013 %2").arg(shortTimeOf(start, calendar), shortTimeOf(end, calendar));
}
