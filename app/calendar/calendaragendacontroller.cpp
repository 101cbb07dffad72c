/*
 * Turns three maps of items by day into one flat list of rows, with a header row per day and the
 * day's timed items below it. A change of anchor, map, maximum, horizon or page count ends in
 * rebuild(), which reads the maps again and replaces the rows. The rows' roles read the fold
 * counts live, so rebuild() refills those before it sets the rows and then refreshes the rows
 * whose values changed. A day is known to QML by its section string, which is turned back into a
 * start of day to look it up in the maps.
 */
#include "app/calendar/calendaragendacontroller.h"

#include "app/calendar/agendahorizon.h"
#include "app/tasks/taskspokentext.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/calendardaymaps.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

#include <QJSEngine>
#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// The ISO form doesn't depend on the locale, so agendaDayOf() can parse it back.
QString agendaSectionOf(const QDateTime &day)
{
    return Calendar::current().dateOf(day).toString(Qt::ISODate);
}

// Must undo agendaSectionOf() exactly: the maps are looked up by the start of the day, and another
// time of that day would find nothing.
QDateTime agendaDayOf(const QString &section)
{
    return Calendar::current().startOfDay(QDate::fromString(section, Qt::ISODate));
}

// When an item starts; none for a task without a due date (the distant past, so it comes first).
QDateTime agendaStartOf(const PersistentModel *item)
{
    if (const auto *task = qobject_cast<const TaskItem *>(item))
        return task->dueDate().value_or(QDateTime());
    if (const auto *event = qobject_cast<const ExternalEvent *>(item))
        return event->startDate();
    if (const auto *block = qobject_cast<const SharedBusyBlock *>(item))
        return block->start();
    return {};
}
} // namespace

CalendarAgendaController::CalendarAgendaController(QObject *parent)
    : QObject(parent)
    , m_rows(this)
    , m_horizonDays(AgendaHorizon::initialDays)
{
    // An item without an entry in m_folds gives 0, which marks an ordinary row.
    m_rows.addRole<PersistentModel>("foldCount", [this](const PersistentModel &item) {
        return int(std::min<qsizetype>(m_folds.value(&item), std::numeric_limits<int>::max()));
    });
    m_rows.addRole<PersistentModel>("timeLabel", [](const PersistentModel &item) {
        const QDateTime start = agendaStartOf(&item);
        if (!start.isValid())
            return QString();
        const Calendar calendar = Calendar::current();
        return DateHelpers::shortTime(calendar.timeOf(start), calendar.locale());
    });
}

void CalendarAgendaController::setAnchor(const QDateTime &anchor)
{
    if (anchor == m_anchor)
        return;
    const bool first = !m_anchor.isValid();
    m_anchor = anchor;
    Q_EMIT anchorChanged();
    // Page counts belong to the old list: under a new anchor each day starts at one page again.
    m_pages.clear();
    if (!first)
        setHorizon(AgendaHorizon::initialDays);
    rebuild();
}

void CalendarAgendaController::setTasksByDay(const QVariant &map)
{
    // A map that counts as already held ends here, which spares a full rebuild.
    if (CalendarDayMaps::isHeld<CalendarDayMaps::TasksByDay>(m_tasksByDay, map))
        return;
    m_tasksByDay = map;
    Q_EMIT mapsChanged();
    rebuild();
}

void CalendarAgendaController::setExternalByDay(const QVariant &map)
{
    if (CalendarDayMaps::isHeld<CalendarDayMaps::ExternalByDay>(m_externalByDay, map))
        return;
    m_externalByDay = map;
    Q_EMIT mapsChanged();
    rebuild();
}

void CalendarAgendaController::setBusyByDay(const QVariant &map)
{
    if (CalendarDayMaps::isHeld<CalendarDayMaps::BusyByDay>(m_busyByDay, map))
        return;
    m_busyByDay = map;
    Q_EMIT mapsChanged();
    rebuild();
}

void CalendarAgendaController::setMaxHorizon(int days)
{
    if (days == m_maxHorizon)
        return;
    // A maximum below the current horizon doesn't shorten the list, since rebuild() never lowers
    // the horizon; canLoadMore just turns false.
    m_maxHorizon = days;
    Q_EMIT horizonChanged();
    rebuild();
}

QString CalendarAgendaController::emptyMessage() const
{
    return tr("Tasks and calendar events from %1 onward will appear here.")
        .arg(DateHelpers::taskDueLabel(m_anchor, false).toLower());
}

void CalendarAgendaController::loadMore()
{
    // setHorizon() only stores and signals, so the rows need the rebuild that follows.
    setHorizon(AgendaHorizon::grown(m_horizonDays, m_maxHorizon));
    rebuild();
}

// Starting at -1 with step 1 finds the first item row, which is how hasItemRows asks. A fold row
// counts as an item row, since only headers are passed over. The step must not be 0, or the walk
// would stay on a header.
int CalendarAgendaController::nextItemRow(int from, int step) const
{
    const QList<ListRow> &rows = m_rows.rows();
    for (qsizetype row = qsizetype(from) + step; row >= 0 && row < rows.size(); row += step) {
        if (!rows.at(row).isHeader())
            return int(row);
    }
    return from;
}

CalendarAgendaController::ItemKind CalendarAgendaController::kindOf(const QObject *item)
{
    if (qobject_cast<const TaskItem *>(item))
        return ItemKind::Task;
    if (qobject_cast<const ExternalEvent *>(item))
        return ItemKind::Event;
    if (qobject_cast<const SharedBusyBlock *>(item))
        return ItemKind::Busy;
    return ItemKind::None;
}

LiveQueryModel *CalendarAgendaController::allDayItems(const QString &section)
{
    // The reference writes a new model straight into the hash, where rebuild() finds it and keeps
    // its rows current. A model for a day that the next rebuild doesn't list is dropped there.
    LiveQueryModel *&items = m_allDayItems[section];
    if (!items) {
        items = new LiveQueryModel(this);
        // The hash keeps this pointer, so the QML engine must not delete the model when its last
        // script reference goes.
        QJSEngine::setObjectOwnership(items, QJSEngine::CppOwnership);
        items->setRows(ListRow::ofEach(allDayRecords(agendaDayOf(section), pagesOf(section) * chipsPerPage).listed));
    }
    return items;
}

// With 50 all-day items, one page leaves 50 - 20 = 30; after one showMore() two pages leave 10.
int CalendarAgendaController::allDayFoldCount(const QString &section) const
{
    const DaySlice slice = allDayRecords(agendaDayOf(section), pagesOf(section) * chipsPerPage);
    return int(std::min<qsizetype>(slice.total - slice.listed.size(), std::numeric_limits<int>::max()));
}

void CalendarAgendaController::showMore(const QString &section)
{
    // Chips and timed rows share one page count, so either "+N more" extends both: a second page
    // means up to 40 chips and 200 rows. A section with no entry counts as 1, so the first choice
    // stores 2.
    m_pages[section] = pagesOf(section) + 1;
    rebuild();
}

QString CalendarAgendaController::moreText(int count) const
{
    // The L makes arg() group the digits as the default locale does.
    return tr("+%L1 more").arg(count);
}

int CalendarAgendaController::pagesOf(const QString &section) const
{
    return m_pages.value(section, 1);
}

QString CalendarAgendaController::weekdayLabel(const QString &section) const
{
    const Calendar calendar = Calendar::current();
    const QDate day = QDate::fromString(section, Qt::ISODate);
    const QDate today = calendar.dateOf(Clock::now());
    if (day == today)
        return tr("Today");
    if (day == today.addDays(1))
        return tr("Tomorrow");
    return WeekdayNames::name(calendar, Calendar::weekday(day), QLocale::LongFormat);
}

QString CalendarAgendaController::dateLabel(const QString &section) const
{
    const Calendar calendar = Calendar::current();
    const QDate day = QDate::fromString(section, Qt::ISODate);
    if (day.year() == calendar.dateOf(Clock::now()).year())
        return calendar.locale().toString(day, u"MMM d"_s);
    return DateHelpers::mediumDate(day, calendar.locale());
}

bool CalendarAgendaController::isToday(const QString &section) const
{
    return QDate::fromString(section, Qt::ISODate) == Calendar::current().dateOf(Clock::now());
}

QString CalendarAgendaController::eventDetailLine(const QObject *item)
{
    const auto *event = qobject_cast<const ExternalEvent *>(item);
    if (!event)
        return {};
    const QString calendar = CalendarExternal::calendarName(*event);
    // The two-argument arg() fills both places in one pass, so a "%2" within a calendar's name
    // stays as text.
    return event->location().isEmpty() ? calendar : tr("%1 \u00B7 %2").arg(calendar, event->location());
}

QString CalendarAgendaController::spokenNameOf(const QObject *item)
{
    if (const auto *task = qobject_cast<const TaskItem *>(item))
        return task->title().isEmpty() ? tr("Untitled") : task->title();
    if (const auto *event = qobject_cast<const ExternalEvent *>(item))
        return event->title();
    return kindOf(item) == ItemKind::Busy ? tr("Busy, details private") : QString();
}

QString CalendarAgendaController::spokenDescriptionOf(const QObject *item, const QString &section) const
{
    // A task's description comes whole from TaskSpokenText; the day and time parts below are for
    // events and busy blocks.
    if (const auto *task = qobject_cast<const TaskItem *>(item))
        return TaskSpokenText::description(*task, true);
    // Each occurrence of a repeating event is told apart by its day and time.
    QStringList parts { tr("%1, %2").arg(weekdayLabel(section), dateLabel(section)) };
    if (const auto *event = qobject_cast<const ExternalEvent *>(item)) {
        parts.append(CalendarExternal::timeRangeText(*event));
        parts.append(tr("%1 calendar").arg(CalendarExternal::calendarName(*event)));
        if (!event->location().isEmpty())
            parts.append(event->location());
    } else if (const auto *block = qobject_cast<const SharedBusyBlock *>(item); block && block->hasTime()) {
        parts.append(DateHelpers::shortTime(block->start(), Calendar::current()));
    }
    return parts.join(u", "_s);
}

bool CalendarAgendaController::hasItems(const QDateTime &day) const
{
    // A QVariant that holds no such map gives an empty one, so a map not yet set simply adds no
    // days. All-day and timed items count alike.
    return !m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(day).isEmpty()
        || !m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(day).isEmpty()
        || !m_busyByDay.value<CalendarDayMaps::BusyByDay>().value(day).isEmpty();
}

namespace {
// A day's imported events come all-day first, then by start (CalendarDayMaps), so a page of them
// is read off the list without a look at the rest.
qsizetype allDayEventCount(const QList<ExternalEvent *> &events)
{
    // A binary search, so a long list takes few looks. It is right only while no timed event
    // stands before an all-day one.
    return std::partition_point(events.cbegin(), events.cend(), [](const ExternalEvent *e) { return e->isAllDay(); })
        - events.cbegin();
}

// An item of a day by start, then by kind (tasks, events, busy blocks), then by its place in its
// day's list: the order of a stable sort by start, for the few items a page may list.
struct Timed {
    qint64 start;
    // 0 for tasks, 1 for events, 2 for busy blocks, as timedItems() passes them.
    int kind;
    qsizetype index;
    PersistentModel *item;
    friend bool operator<(const Timed &a, const Timed &b)
    {
        // No two items of a day compare equal, because the index differs within a kind. That lets
        // partial_sort and sort, which aren't stable, still give one fixed order: at 9:00 a task
        // comes before an event.
        return std::tie(a.start, a.kind, a.index) < std::tie(b.start, b.kind, b.index);
    }
};

// Keeps the first count of the items in order.
void keepFirst(std::vector<Timed> &items, qsizetype count)
{
    // A list that is short enough returns unsorted, so a caller that needs the order must still
    // sort.
    if (qsizetype(items.size()) <= count)
        return;
    // Only the first count places are put in order; what lies behind them is in no set order and
    // is cut off.
    std::partial_sort(items.begin(), items.begin() + count, items.end());
    items.resize(size_t(count));
}

template<typename T> Timed timedOf(T *item, int kind, qsizetype index)
{
    const QDateTime start = agendaStartOf(item);
    // The lowest value puts an item without a start ahead of the dated ones.
    return { start.isValid() ? start.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), kind, index, item };
}
} // namespace

CalendarAgendaController::DaySlice CalendarAgendaController::allDayRecords(const QDateTime &day, int limit) const
{
    DaySlice slice;
    // Counts past the limit too, since the fold count is the total less what is listed.
    const auto add = [&](PersistentModel *item) {
        if (slice.listed.size() < limit)
            slice.listed.append(item);
        ++slice.total;
    };
    for (TaskItem *task : m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(day))
        if (!task->hasDueTime())
            add(task);
    const QList<ExternalEvent *> events = m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(day);
    const qsizetype allDayEvents = allDayEventCount(events);
    for (qsizetype i = 0; i < allDayEvents && slice.listed.size() < limit; ++i)
        slice.listed.append(events[i]);
    // Added apart from the loop, which stops at the limit. With 15 tasks, 10 events, 3 busy blocks
    // and a limit of 20, 15 tasks and 5 events are listed, the total is 28 and 8 fold.
    slice.total += allDayEvents;
    for (SharedBusyBlock *block : m_busyByDay.value<CalendarDayMaps::BusyByDay>().value(day))
        if (!block->hasTime())
            add(block);
    return slice;
}

CalendarAgendaController::DaySlice CalendarAgendaController::timedItems(const QDateTime &day, int limit) const
{
    // A crowded day reads the starts of no more items than its page and the first it folds.
    const qsizetype wanted = qsizetype(limit) + 1;
    DaySlice slice;
    std::vector<Timed> candidates;
    // Cutting each kind to the wanted count loses nothing: the first 101 of the day can't include
    // more than 101 of one kind. The total is taken before the cut.
    const auto addFirst = [&](std::vector<Timed> &&ofKind) {
        slice.total += qsizetype(ofKind.size());
        keepFirst(ofKind, wanted);
        candidates.insert(candidates.end(), ofKind.begin(), ofKind.end());
    };
    std::vector<Timed> tasks;
    const QList<TaskItem *> dayTasks = m_tasksByDay.value<CalendarDayMaps::TasksByDay>().value(day);
    for (qsizetype i = 0; i < dayTasks.size(); ++i)
        if (dayTasks[i]->hasDueTime())
            tasks.push_back(timedOf(dayTasks[i], 0, i));
    addFirst(std::move(tasks));
    const QList<ExternalEvent *> events = m_externalByDay.value<CalendarDayMaps::ExternalByDay>().value(day);
    const qsizetype firstTimed = allDayEventCount(events);
    slice.total += events.size() - firstTimed;
    // These events are already in order of start, so the first ones wanted are read off without a
    // sort.
    for (qsizetype i = firstTimed; i < std::min(events.size(), firstTimed + wanted); ++i)
        candidates.push_back(timedOf(events[i], 1, i));
    std::vector<Timed> busy;
    const QList<SharedBusyBlock *> dayBusy = m_busyByDay.value<CalendarDayMaps::BusyByDay>().value(day);
    for (qsizetype i = 0; i < dayBusy.size(); ++i)
        if (dayBusy[i]->hasTime())
            busy.push_back(timedOf(dayBusy[i], 2, i));
    addFirst(std::move(busy));

    keepFirst(candidates, wanted);
    // Still needed after keepFirst(), which leaves a short list in the order of its kinds.
    std::sort(candidates.begin(), candidates.end());
    // At most limit + 1 candidates remain, so at most one becomes firstFolded. With 150 tasks, 30
    // events and a limit of 100, the total is 180, 100 are listed and the fold row stands for 80,
    // its own item included.
    for (const Timed &candidate : candidates) {
        if (slice.listed.size() < limit)
            slice.listed.append(candidate.item);
        else
            slice.firstFolded = candidate.item;
    }
    return slice;
}

void CalendarAgendaController::setHorizon(int days)
{
    if (days == m_horizonDays)
        return;
    m_horizonDays = days;
    Q_EMIT horizonChanged();
}

void CalendarAgendaController::rebuild()
{
    // Maps and maximum may be set before the anchor; they wait here until setAnchor() rebuilds.
    if (!m_anchor.isValid())
        return;
    const auto hasItems = [this](const QDateTime &day) { return this->hasItems(day); };
    setHorizon(AgendaHorizon::reachingFirstItem(m_anchor, m_horizonDays, m_maxHorizon, hasItems));
    QList<ListRow> rows;
    // The old folds and starts are kept to compare with the new ones below, where their keys serve
    // only for lookup and are not dereferenced.
    const QHash<const PersistentModel *, qsizetype> oldFolds = std::exchange(m_folds, {});
    const QHash<const PersistentModel *, QDateTime> oldStarts = std::exchange(m_starts, {});
    // Starts as a copy of all chip models; each listed day takes its own out, so those left over
    // belong to days no longer listed.
    QHash<QString, LiveQueryModel *> unlistedAllDayItems = m_allDayItems;
    for (const QDateTime &day : AgendaHorizon::populatedDays(m_anchor, m_horizonDays, hasItems)) {
        const QString section = agendaSectionOf(day);
        const int pages = pagesOf(section);
        const DaySlice allDay = allDayRecords(day, pages * chipsPerPage);
        rows.append(ListRow::header(section, {}, {},
                                    int(std::min<qsizetype>(allDay.total, std::numeric_limits<int>::max())), false));
        if (LiveQueryModel *items = unlistedAllDayItems.take(section))
            items->setRows(ListRow::ofEach(allDay.listed));
        const DaySlice timed = timedItems(day, pages * rowsPerPage);
        for (PersistentModel *item : timed.listed) {
            m_starts.insert(item, agendaStartOf(item));
            rows.append(ListRow::of(item, section));
        }
        if (timed.firstFolded) {
            // The count includes the item that carries the row, which is not in listed.
            m_folds.insert(timed.firstFolded, timed.total - timed.listed.size());
            rows.append(ListRow::of(timed.firstFolded, section));
        }
    }
    // A day no longer listed takes its chips' model with it once QML lets go of its row.
    for (auto unlisted = unlistedAllDayItems.cbegin(); unlisted != unlistedAllDayItems.cend(); ++unlisted) {
        m_allDayItems.remove(unlisted.key());
        unlisted.value()->deleteLater();
    }
    // Read before setRows(), because isEmpty() looks at the rows themselves.
    const bool wasEmpty = isEmpty();
    m_rows.setRows(rows);
    // A fold row whose item is listed now, a row that now folds, or one whose item starts at
    // another time, reads its roles again.
    m_rows.refreshRoles([&](const PersistentModel &item) {
        const auto shown = oldStarts.constFind(&item);
        // An item not listed before has no old start and doesn't count as moved.
        const bool moved = shown != oldStarts.cend() && *shown != m_starts.value(&item);
        // After showMore() an item that carried a fold of 80 has 0, so its row turns into an
        // ordinary one.
        return moved || oldFolds.value(&item) != m_folds.value(&item);
    });
    ++m_revision;
    Q_EMIT revisionChanged();
    if (wasEmpty != isEmpty())
        Q_EMIT emptyChanged();
}
