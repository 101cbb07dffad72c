/*
 * Reads tasks, imported events and busy blocks through one set of accessors, and lays the items of
 * a day out in side-by-side lanes. The layout turns each dated item into wall-clock minutes, sorts
 * the blocks and splits them into runs that overlap without a gap. Each run gets its lanes on its
 * own; when it needs more than allowed, its last lane is given to folds that count the blocks left
 * out.
 */
#include "core/services/calendar/timelineitem.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "platform/calendar.h"
#include "platform/uuidtext.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
constexpr double minimumBlockMinutes = 15;
constexpr double unsizedMinutes = 60;
constexpr double minutesPerDay = 1440;

// Joins several lambdas into one overload set for std::visit. A record type that none of them
// accepts fails to compile.
template<typename... Visitors> struct RecordVisitor : Visitors... {
    using Visitors::operator()...;
};
// Clang before 17 deduces no template arguments for an aggregate without a guide.
template<typename... Visitors> RecordVisitor(Visitors...) -> RecordVisitor<Visitors...>;
} // namespace

TaskItem *TimelineItem::task() const
{
    // The kind and the held alternative must agree, because std::get throws on a mismatch.
    return kind() == Kind::Task ? std::get<TaskItem *>(m_record) : nullptr;
}

ExternalEvent *TimelineItem::event() const
{
    return kind() == Kind::Event ? std::get<ExternalEvent *>(m_record) : nullptr;
}

SharedBusyBlock *TimelineItem::busy() const
{
    return kind() == Kind::Busy ? std::get<SharedBusyBlock *>(m_record) : nullptr;
}

QString TimelineItem::id() const
{
    // The prefix keeps ids of different kinds apart even if their UUIDs were equal.
    return std::visit(RecordVisitor {
                          [](const TaskItem *t) { return u"task-"_s + UuidText::format(t->id()); },
                          [](const ExternalEvent *e) { return u"event-"_s + UuidText::format(e->id()); },
                          [](const SharedBusyBlock *b) { return u"busy-"_s + UuidText::format(b->id()); },
                      },
                      m_record);
}

std::optional<QDateTime> TimelineItem::startDate() const
{
    // Only a task can come back without a date; the other two wrap theirs because std::visit needs
    // one return type.
    return std::visit(RecordVisitor {
                          [](const TaskItem *t) { return t->dueDate(); },
                          [](const ExternalEvent *e) { return std::optional(e->startDate()); },
                          [](const SharedBusyBlock *b) { return std::optional(b->start()); },
                      },
                      m_record);
}

double TimelineItem::durationMinutes() const
{
    return std::visit(RecordVisitor {
                          [](const TaskItem *t) {
                              const std::optional<int> own = t->durationMinutes();
                              // A task of 5 minutes counts as 15, while one with no length, zero
                              // or a negative one counts as 60.
                              return own && *own >= 1 ? std::max<double>(*own, minimumBlockMinutes) : unsizedMinutes;
                          },
                          [](const ExternalEvent *e) {
                              // An end at or before the start also comes out as 15 minutes.
                              const double minutes = e->startDate().msecsTo(e->endDate()) / 60000.0;
                              return std::max(minutes, minimumBlockMinutes);
                          },
                          [](const SharedBusyBlock *b) {
                              const std::optional<int> own = b->durationMinutes();
                              // Unlike for a task, a stored zero gives 15 minutes here, not 60.
                              return own ? std::max<double>(*own, minimumBlockMinutes) : unsizedMinutes;
                          },
                      },
                      m_record);
}

namespace {
// The zone's offset from UTC, read from the zone once for each stretch between two of its
// transitions: the items of one day mostly share one, and reading the zone for each of many
// thousands would take long.
class ZoneOffsets {
public:
    explicit ZoneOffsets(const QTimeZone &zone)
        : m_zone(zone)
    {
    }

    [[nodiscard]] qint64 at(const QDateTime &instant)
    {
        const qint64 ms = instant.toMSecsSinceEpoch();
        // The cached stretch includes m_from but not m_until. Both begin at 0, so the stretch is
        // empty and the first call always reads the zone.
        if (ms < m_from || ms >= m_until)
            read(instant);
        return m_offset;
    }

private:
    void read(const QDateTime &instant)
    {
        const qint64 ms = instant.toMSecsSinceEpoch();
        m_offset = m_zone.offsetFromUtc(instant);
        // Without transition data the stretch covers this one millisecond, so a different instant
        // is read afresh.
        m_from = ms;
        m_until = ms + 1;
        if (!m_zone.hasTransitions())
            return;
        // previousTransition looks strictly before its argument; the added millisecond lets a
        // transition exactly at this instant count as the start of the stretch.
        const QTimeZone::OffsetData before = m_zone.previousTransition(instant.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone.nextTransition(instant);
        // With no earlier or later transition, the stretch is open on that side.
        m_from = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        m_until = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    }

    QTimeZone m_zone;
    qint64 m_offset = 0;
    qint64 m_from = 0;
    qint64 m_until = 0;
};

// The start's wall-clock minute of the day, and the wall-clock end: the elapsed length moved by
// the change of the zone's offset in between, so that a clock change shortens or lengthens it.
CalendarBlockLayout blockOf(const TimelineItem &item, const QDateTime &start, ZoneOffsets &offsets)
{
    constexpr qint64 secondsPerDay = 86400;
    const qint64 startOffset = offsets.at(start);
    const qint64 wallSeconds = start.toSecsSinceEpoch() + startOffset;
    // The second modulo brings times before 1970 into range: -3600 becomes 82800 seconds, which is
    // minute 1380, or 23:00.
    const qint64 wholeMinutes = (((wallSeconds % secondsPerDay) + secondsPerDay) % secondsPerDay) / 60;
    const double startMinutes = double(wholeMinutes);
    const double length = item.durationMinutes();
    const QDateTime end = start.addMSecs(qint64(length * 60000));
    // Two hours from 1:30 across a one-hour jump forward give 90 + 120 + 60 = 270, so the block
    // ends at 4:30.
    const double shift = double(offsets.at(end) - startOffset) / 60.0;
    double endMinutes = startMinutes + length + shift;
    // When clocks go back, the end can fall before the start: 30 minutes from 1:45 would end at
    // 1:15, so the block gets 15 minutes instead.
    if (endMinutes <= startMinutes)
        endMinutes = startMinutes + minimumBlockMinutes;
    // A block is cut at midnight, even if that leaves it under the minimum. The lane and lane
    // count are placeholders until placeRun sets them.
    return { item, startMinutes, std::min(endMinutes, minutesPerDay), 0, 1 };
}
} // namespace

namespace {
// The minutes of a fold at least, so that its "+N" has room above the next one.
constexpr double minimumFoldMinutes = 30;

// Places the blocks of one run of overlapping blocks in at most `lanes` lanes; false when some
// found none (their lane is then -1).
bool placeRun(QList<CalendarBlockLayout> &blocks, qsizetype first, qsizetype end, int lanes)
{
    // Holds the end of the latest block in each lane. That is enough to tell whether a lane is
    // free only because the blocks come sorted by start.
    QList<double> laneEnds;
    bool placedAll = true;
    for (qsizetype i = first; i < end; ++i) {
        CalendarBlockLayout &block = blocks[i];
        // Takes the leftmost free lane; a block that starts exactly when another ends may follow
        // it there.
        const auto freeLane =
            std::find_if(laneEnds.begin(), laneEnds.end(), [&block](double end) { return end <= block.startMinutes; });
        if (freeLane != laneEnds.end()) {
            block.lane = int(freeLane - laneEnds.begin());
            *freeLane = block.endMinutes;
        } else if (laneEnds.size() < lanes) {
            block.lane = int(laneEnds.size());
            laneEnds.append(block.endMinutes);
        } else {
            // The loop goes on after a failure, since a later block may still find a lane that has
            // become free.
            block.lane = -1;
            placedAll = false;
        }
    }
    // With no lanes allowed nothing is placed, yet the count stays at least 1.
    const int count = std::max<int>(1, int(laneEnds.size()));
    for (qsizetype i = first; i < end; ++i)
        blocks[i].laneCount = count;
    return placedAll;
}

// The items of a run that found no lane, counted by the hour they start in, in its last lane.
QList<CalendarLaneFold> foldsOf(const QList<CalendarBlockLayout> &blocks, qsizetype first, qsizetype end, double runEnd,
                                int lane)
{
    QList<CalendarLaneFold> folds;
    const double runStart = blocks[first].startMinutes;
    for (qsizetype i = first; i < end; ++i) {
        if (blocks[i].lane >= 0)
            continue;
        const double hour = std::floor(blocks[i].startMinutes / 60) * 60;
        // A fold starts at the full hour, but not before the run does.
        const double start = std::max(hour, runStart);
        // Blocks of the same hour share a fold, and so does an hour that begins too soon after it.
        // In a run from 9:50, a hidden block at 9:55 opens a fold at 590; one at 10:05 gives 600,
        // below 620, and joins it.
        if (!folds.isEmpty() && start < folds.last().startMinutes + minimumFoldMinutes) {
            ++folds.last().count;
            folds.last().endMinutes = std::max(folds.last().endMinutes, std::min(hour + 60, runEnd));
            continue;
        }
        folds.append({ start, std::min(hour + 60, runEnd), 1, lane, lane + 1 });
    }
    return folds;
}
} // namespace

CalendarDayLayout calendarLayoutBlocks(const QList<TimelineItem> &items, int maxLanes)
{
    ZoneOffsets offsets(Calendar::current().timeZone());
    QList<CalendarBlockLayout> blocks;
    blocks.reserve(items.size());
    for (const TimelineItem &item : items) {
        // Items without a valid start, such as tasks with no due date, appear neither as blocks
        // nor in a fold.
        if (const std::optional<QDateTime> start = item.startDate(); start && start->isValid())
            blocks.append(blockOf(item, *start, offsets));
    }
    // Of blocks with the same start the longer comes first and so gets the earlier choice of lane;
    // full ties keep the order of the items.
    std::stable_sort(blocks.begin(), blocks.end(), [](const CalendarBlockLayout &a, const CalendarBlockLayout &b) {
        if (a.startMinutes != b.startMinutes)
            return a.startMinutes < b.startMinutes;
        return a.endMinutes > b.endMinutes;
    });

    const int lanes = std::max(1, maxLanes);
    CalendarDayLayout layout;
    const auto placeRunOf = [&](qsizetype first, qsizetype end, double runEnd) {
        if (first == end || placeRun(blocks, first, end, lanes))
            return;
        // Too many at once: the last lane shows how many more there are.
        placeRun(blocks, first, end, lanes - 1);
        // Overwrites the count from placeRun, which leaves out the fold lane. With three lanes and
        // four blocks at the same time, two are placed at a third of the width each and the third
        // lane counts the other two.
        for (qsizetype i = first; i < end; ++i)
            blocks[i].laneCount = lanes;
        layout.folds.append(foldsOf(blocks, first, end, runEnd, lanes - 1));
    };
    qsizetype runStart = 0;
    double runEnd = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        // A run closes once a block starts at or after the latest end so far. Blocks at
        // 9:00–10:00, 9:30–11:00 and 10:30–11:30 form one run, though the first and last do not
        // touch.
        if (blocks[i].startMinutes >= runEnd && i > runStart) {
            placeRunOf(runStart, i, runEnd);
            runStart = i;
        }
        runEnd = std::max(runEnd, blocks[i].endMinutes);
    }
    // The loop closes a run only when the next one begins, so the last is placed here; with no
    // blocks this does nothing.
    placeRunOf(runStart, blocks.size(), runEnd);
    layout.blocks.reserve(blocks.size());
    // Blocks without a lane are dropped only now, after the folds have counted them.
    for (CalendarBlockLayout &block : blocks) {
        if (block.lane >= 0)
            layout.blocks.append(block);
    }
    return layout;
}
