/*
 * Turns the tasks of a view into the sections of a task list. sections() chooses by the kind of
 * selection: completed tasks are split by day, the trash becomes a single section, and the rest is
 * grouped by TaskQueries and passes through sectionsOf() and sectionOf(). Sections without tasks
 * are left out on each of these paths, so a view without tasks gives an empty list.
 */
#include "core/services/tasks/tasklistsection.h"

#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/services/tasks/taskgroup.h"
#include "core/services/tasks/taskqueries.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
using Instant = std::optional<QDateTime> (TaskItem::*)() const;

// Newest first; a task without the instant sorts last; equal instants keep their order.
QList<TaskItem *> newestFirst(QList<TaskItem *> tasks, Instant instant)
{
    // Two tasks that both lack the instant compare false in either direction, as a strict ordering
    // requires, and so keep their order.
    std::stable_sort(tasks.begin(), tasks.end(), [instant](const TaskItem *a, const TaskItem *b) {
        const auto left = (a->*instant)();
        const auto right = (b->*instant)();
        if (!right)
            return left.has_value();
        return left && *left > *right;
    });
    return tasks;
}

QList<TaskListSection> completedSections(const QList<TaskItem *> &tasks, const QColor &tint)
{
    const Calendar calendar = Calendar::current();
    const QDate today = calendar.dateOf(Clock::now());
    QList<TaskItem *> buckets[3];
    // Sorting before the split leaves each bucket newest first without a sort of its own.
    for (TaskItem *task : newestFirst(tasks, &TaskItem::completedAt)) {
        const auto completed = task->completedAt();
        // A task without a completion time gets an invalid date, which equals neither today nor
        // yesterday, so it lands in the last bucket. If today is 10 May, 10 May goes to bucket 0,
        // 9 May to 1 and 8 May to 2.
        const QDate day = completed ? calendar.dateOf(*completed) : QDate();
        const int bucket = day == today ? 0 : day == today.addDays(-1) ? 1 : 2;
        buckets[bucket].append(task);
    }
    // The order must match the bucket numbers above. The ids stay untranslated, so they are the
    // same in every language.
    const std::pair<QString, QString> names[3] {
        { u"done-today"_s, QCoreApplication::translate("TaskListSection", "Today") },
        { u"done-yesterday"_s, QCoreApplication::translate("TaskListSection", "Yesterday") },
        { u"done-earlier"_s, QCoreApplication::translate("TaskListSection", "Earlier") }
    };
    QList<TaskListSection> sections;
    for (int i = 0; i < 3; ++i) {
        if (!buckets[i].isEmpty())
            sections.append({ names[i].first, names[i].second, tint, buckets[i] });
    }
    return sections;
}
} // namespace

// A colour of the group's own wins over anything its id implies.
QColor TaskGroupTint::color(const TaskGroup &group, const ThemeManager &theme)
{
    if (group.colorHex)
        return ColorHex::color(*group.colorHex);
    if (group.id.startsWith(u"prio-")) {
        bool ok = false;
        // The prefix is five characters long, so "prio-2" leaves "2" and gets the theme's colour
        // for priority 2, while "prio-0" gets the secondary text colour. A suffix that is no
        // number falls through to the last return.
        const int priority = QStringView(group.id).sliced(5).toInt(&ok);
        if (ok)
            return priority <= 0 ? theme.secondaryTextColor() : theme.priorityColor(priority);
    }
    if (group.id == u"date-overdue")
        return ColorHex::color(u"E03131"_s);
    return theme.secondaryTextColor();
}

QList<TaskListSection> TaskListSectionBuilder::sections(const QList<TaskItem *> &tasks, const SidebarItem &selection,
                                                        TaskGroupMode group, TaskSortMode sort,
                                                        const ThemeManager &theme)
{
    const bool completed = selection.kind() == SidebarItem::Kind::Completed;
    const bool trash = selection.kind() == SidebarItem::Kind::Trash;
    if (!completed && !trash)
        return sectionsOf(TaskQueries::group(tasks, group, sort), theme);
    // The trash branch below builds its section unconditionally, so without this test an empty
    // trash would show one.
    if (tasks.isEmpty())
        return {};
    const QColor secondary = theme.secondaryTextColor();
    if (completed)
        return completedSections(tasks, secondary);
    return { { u"trash-all"_s, std::nullopt, secondary, newestFirst(tasks, &TaskItem::deletedAt) } };
}

QList<TaskListSection> TaskListSectionBuilder::sectionsOf(const QList<TaskGroup> &groups, const ThemeManager &theme)
{
    QList<TaskListSection> sections;
    for (const TaskGroup &group : groups) {
        if (!group.tasks.isEmpty())
            sections.append(sectionOf(group, theme));
    }
    return sections;
}

TaskListSection TaskListSectionBuilder::sectionOf(const TaskGroup &group, const ThemeManager &theme)
{
    if (group.id == u"all")
        return { u"group-none"_s, std::nullopt, theme.secondaryTextColor(), group.tasks };
    // An empty title becomes no title, so the section is shown without a header instead of with a
    // blank one.
    const auto title = group.title.isEmpty() ? std::nullopt : std::optional(group.title);
    return { group.id, title, TaskGroupTint::color(group, theme), group.tasks };
}
