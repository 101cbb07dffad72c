#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <limits>
#include <optional>
#include <variant>

class ExternalEvent;
class SharedBusyBlock;
class TaskItem;

// A task, an imported event or a partner's busy block behind one face, so the timeline and the
// agenda place them alike. It points at the live record and reads it on every call.
class TimelineItem {
public:
    enum class Kind { Task, Event, Busy };

    explicit TimelineItem(TaskItem &task)
        : m_record(&task)
    {
    }
    explicit TimelineItem(ExternalEvent &event)
        : m_record(&event)
    {
    }
    explicit TimelineItem(SharedBusyBlock &block)
        : m_record(&block)
    {
    }

    [[nodiscard]] Kind kind() const { return Kind(m_record.index()); }
    // The record of its kind, or nullptr for the other kinds.
    [[nodiscard]] TaskItem *task() const;
    [[nodiscard]] ExternalEvent *event() const;
    [[nodiscard]] SharedBusyBlock *busy() const;

    // "task-", "event-" or "busy-" and the record's UUID text.
    [[nodiscard]] QString id() const;
    // Absent for an undated task.
    [[nodiscard]] std::optional<QDateTime> startDate() const;
    // The length it is drawn with: at least 15 minutes; a task without a length of its own, and
    // a busy block without one, count an hour.
    [[nodiscard]] double durationMinutes() const;

    friend bool operator==(const TimelineItem &, const TimelineItem &) = default;

private:
    std::variant<TaskItem *, ExternalEvent *, SharedBusyBlock *> m_record;
};

// Where one item of a day sits: its wall-clock minutes of the day and its lane among the items
// it overlaps.
struct CalendarBlockLayout {
    TimelineItem item;
    double startMinutes = 0;
    double endMinutes = 0;
    int lane = 0;
    int laneCount = 1;

    friend bool operator==(const CalendarBlockLayout &, const CalendarBlockLayout &) = default;
};

// Items of a run of overlapping blocks that found no lane: how many start in this stretch of the
// run, shown in the run's last lane as "+N".
struct CalendarLaneFold {
    double startMinutes = 0;
    double endMinutes = 0;
    int count = 0;
    int lane = 0;
    int laneCount = 1;

    friend bool operator==(const CalendarLaneFold &, const CalendarLaneFold &) = default;
};

// The blocks of one day that have a lane, and the folds of those that have none.
struct CalendarDayLayout {
    QList<CalendarBlockLayout> blocks;
    QList<CalendarLaneFold> folds;
};

// The timed items of one day in display order (by start, the longer first), each in the lowest
// lane free at its start; every block of a run of overlapping blocks has the run's lane count.
// Start and end are wall-clock minutes of the start's day, so a block ends where the clock on
// the wall says, also across a clock change; an end on a later day is 1440.
// A run that needs more than maxLanes lanes keeps its last lane for folds: the items that find no
// lane before it are counted by the hour they start in (a fold shorter than half an hour joins
// the one before it), so a day holds at most maxLanes lanes whatever it holds.
[[nodiscard]] CalendarDayLayout calendarLayoutBlocks(const QList<TimelineItem> &items,
                                                     int maxLanes = std::numeric_limits<int>::max());
