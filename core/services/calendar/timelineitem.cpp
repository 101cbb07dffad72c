#include "core/services/calendar/timelineitem.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "platform/calendar.h"
#include "platform/uuidtext.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
constexpr double minimumBlockMinutes = 15;
constexpr double unsizedMinutes = 60;
constexpr double minutesPerDay = 1440;

template<typename... Visitors> struct RecordVisitor : Visitors... {
    using Visitors::operator()...;
};
// Clang before 17 deduces no template arguments for an aggregate without a guide.
template<typename... Visitors> RecordVisitor(Visitors...) -> RecordVisitor<Visitors...>;
} // namespace

TaskItem *TimelineItem::task() const
{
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
    return std::visit(RecordVisitor {
                          [](const TaskItem *t) { return u"task-"_s + UuidText::format(t->id()); },
                          [](const ExternalEvent *e) { return u"event-"_s + UuidText::format(e->id()); },
                          [](const SharedBusyBlock *b) { return u"busy-"_s + UuidText::format(b->id()); },
                      },
                      m_record);
}

std::optional<QDateTime> TimelineItem::startDate() const
{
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
                              return own && *own >= 1 ? std::max<double>(*own, minimumBlockMinutes) : unsizedMinutes;
                          },
                          [](const ExternalEvent *e) {
                              const double minutes = e->startDate().msecsTo(e->endDate()) / 60000.0;
                              return std::max(minutes, minimumBlockMinutes);
                          },
                          [](const SharedBusyBlock *b) {
                              const std::optional<int> own = b->durationMinutes();
                              return own ? std::max<double>(*own, minimumBlockMinutes) : unsizedMinutes;
                          },
                      },
                      m_record);
}

namespace {
// The start's wall-clock minute of the day, and the wall-clock end: the elapsed length moved by
// the change of the zone's offset in between, so that a clock change shortens or lengthens it.
CalendarBlockLayout blockOf(const TimelineItem &item, const QDateTime &start, const Calendar &calendar)
{
    const QTime time = calendar.timeOf(start);
    const double startMinutes = time.hour() * 60 + time.minute();
    const double length = item.durationMinutes();
    const QDateTime end = start.addMSecs(qint64(length * 60000));
    const QTimeZone zone = calendar.timeZone();
    const double shift = (zone.offsetFromUtc(end) - zone.offsetFromUtc(start)) / 60.0;
    double endMinutes = startMinutes + length + shift;
    if (endMinutes <= startMinutes)
        endMinutes = startMinutes + minimumBlockMinutes;
    return { item, startMinutes, std::min(endMinutes, minutesPerDay), 0, 1 };
}
} // namespace

QList<CalendarBlockLayout> calendarLayoutBlocks(const QList<TimelineItem> &items)
{
    const Calendar calendar = Calendar::current();
    QList<CalendarBlockLayout> blocks;
    blocks.reserve(items.size());
    for (const TimelineItem &item : items) {
        if (const std::optional<QDateTime> start = item.startDate(); start && start->isValid())
            blocks.append(blockOf(item, *start, calendar));
    }
    std::stable_sort(blocks.begin(), blocks.end(), [](const CalendarBlockLayout &a, const CalendarBlockLayout &b) {
        if (a.startMinutes != b.startMinutes)
            return a.startMinutes < b.startMinutes;
        return a.endMinutes > b.endMinutes;
    });

    QList<double> laneEnds;
    qsizetype clusterStart = 0;
    double clusterEnd = -std::numeric_limits<double>::infinity();
    const auto closeCluster = [&](qsizetype until) {
        const int lanes = std::max<int>(1, int(laneEnds.size()));
        for (qsizetype i = clusterStart; i < until; ++i)
            blocks[i].laneCount = lanes;
    };
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        CalendarBlockLayout &block = blocks[i];
        if (block.startMinutes >= clusterEnd && i > clusterStart) {
            closeCluster(i);
            laneEnds.clear();
            clusterStart = i;
        }
        const auto freeLane =
            std::find_if(laneEnds.begin(), laneEnds.end(), [&block](double end) { return end <= block.startMinutes; });
        if (freeLane != laneEnds.end()) {
            block.lane = int(freeLane - laneEnds.begin());
            *freeLane = block.endMinutes;
        } else {
            block.lane = int(laneEnds.size());
            laneEnds.append(block.endMinutes);
        }
        clusterEnd = std::max(clusterEnd, block.endMinutes);
    }
    closeCluster(blocks.size());
    return blocks;
}
