#pragma once

#include "core/models/viewscope.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

class Calendar;
class ExternalEvent;
class PersistentModel;
class TaskItem;

// The seven-day agenda of the tray panel's calendar tab: the open, dated top-level tasks of the
// view scope and the events the calendar shows, by the day they start, all-day entries first.
namespace TrayAgenda {
struct Item {
    PersistentModel *record = nullptr;
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    QColor color;
    bool isTask = false;
};

// A day's first entries in agenda order, and how many more it holds.
struct Day {
    QDateTime date;
    QList<Item> items;
    qsizetype moreCount = 0;
};

// Entries a day lists at most; the panel shows about as many.
constexpr qsizetype maxEntriesPerDay = 12;

struct Inputs {
    ViewScope scope = ViewScope::Combined;
    bool showExternalEvents = true;
    // The colour of a task without a list.
    QColor accent;
};

// Today and the six days after it that hold entries, in date order, each with its first entries.
[[nodiscard]] QList<Day> build(const QList<ExternalEvent *> &events, const QList<TaskItem *> &tasks,
                               const Inputs &inputs, const Calendar &calendar, const QDateTime &now);
// "Today", "Tomorrow" or the locale's short weekday, day and month.
[[nodiscard]] QString dayLabel(const QDateTime &day, const Calendar &calendar, const QDateTime &now);
// "all-day" or the start's short time.
[[nodiscard]] QString timeText(const Item &item, const Calendar &calendar);
// A timed entry of today that has ended.
[[nodiscard]] bool isPast(const Item &item, const Calendar &calendar, const QDateTime &now);
} // namespace TrayAgenda
