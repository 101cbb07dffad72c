/*
 * Checks how a sidebar selection, a group mode and a sort mode become the sections of a task list,
 * and which tint a group gets. Tests add tasks through the fixture, build sections over all of
 * them and compare a reduced form with literals. The completed and trash selections have layouts
 * of their own whatever the group mode, while the view of all tasks shows the groups that have
 * tasks.
 */
#include "core/services/tasks/tasklistsection.h"

#include "core/models/sidebaritem.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskgroup.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Holds titles in place of task pointers, so that expected sections can be written as literals.
// The optional title keeps a section without a title apart from one whose title is empty.
struct Shown {
    QString id;
    std::optional<QString> title;
    QStringList titles;

    friend bool operator==(const Shown &, const Shown &) = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Shown.
void PrintTo(const Shown &shown, std::ostream *os)
{
    *os << shown.id.toStdString() << " \"" << shown.title.value_or(u"(none)"_s).toStdString() << "\" ["
        << shown.titles.join(u", "_s).toStdString() << ']';
}

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskListSectionTest : public ServicesFixture {
protected:
    // Hands over every task in the store unfiltered, so each test adds only tasks that fit its
    // selection.
    [[nodiscard]] QList<Shown> build(const SidebarItem &selection, TaskGroupMode group,
                                     TaskSortMode sort = TaskSortMode::Custom) const
    {
        QList<Shown> shown;
        for (const TaskListSection &section :
             TaskListSectionBuilder::sections(allTasks(), selection, group, sort, m_theme))
            shown.append({ section.id, section.title, titlesOf(section.tasks) });
        return shown;
    }
    ThemeManager m_theme { m_defaults };
};

TEST_F(TaskListSectionTest, NoTasksGiveNoSectionInAnyModeOrSelection)
{
    // TaskQueries::group returns some groups even without tasks; none of them may turn into a
    // section here.
    for (const SidebarItem &selection : { SidebarItem::all(), SidebarItem::completed(), SidebarItem::trash() }) {
        for (const TaskGroupMode mode : TaskGroupModes::all) {
            SCOPED_TRACE(int(mode));
            EXPECT_TRUE(build(selection, mode).isEmpty());
        }
    }
}

TEST_F(TaskListSectionTest, GroupedViewsShowOnlyGroupsWithTasksInGroupOrder)
{
    task(u"high"_s).priority(3).build();
    task(u"none"_s).build();
    task(u"low"_s).priority(1).sortOrder(1).build();
    task(u"low too"_s).priority(1).sortOrder(2).build();

    // No task has priority 2, so there is no Medium section between High and Low. Within Low the
    // sort orders 1 and 2 decide.
    EXPECT_EQ(build(SidebarItem::all(), TaskGroupMode::Priority),
              (QList<Shown> { { u"prio-3"_s, u"High"_s, { u"high"_s } },
                              { u"prio-1"_s, u"Low"_s, { u"low"_s, u"low too"_s } },
                              { u"prio-0"_s, u"No priority"_s, { u"none"_s } } }));
    EXPECT_EQ(build(SidebarItem::all(), TaskGroupMode::None, TaskSortMode::Title),
              (QList<Shown> { { u"group-none"_s, std::nullopt, { u"high"_s, u"low"_s, u"low too"_s, u"none"_s } } }));
}

TEST_F(TaskListSectionTest, CompletedTasksFallIntoDaySectionsNewestFirstAndAreNeverGrouped)
{
    // The tasks finished at 23:55 yesterday and 00:05 today lie ten minutes apart but in different
    // sections, as the calendar day counts and not the time passed. The two finished at nine keep
    // the order in which they were added, and the one without a date goes last under Earlier.
    const struct {
        const char *title;
        std::optional<QDateTime> completedAt;
    } finished[] = {
        { "two days ago", day(-2, 12) }, { "just after midnight", day(0, 0, 5) },
        { "no date", std::nullopt },     { "late yesterday", day(-1, 23, 55) },
        { "this morning", day(0, 9) },   { "also this morning", day(0, 9) },
    };
    for (const auto &f : finished) {
        // The shared priority would put them all in one High section if the group mode passed
        // below had any effect.
        TaskItem *done = task(QString::fromUtf8(f.title)).priority(3).build();
        done->setIsCompleted(true);
        // Set after the flag, so that the table's date, or its absence, stands whatever completing
        // does to this field.
        done->setCompletedAt(f.completedAt);
    }

    EXPECT_EQ(
        build(SidebarItem::completed(), TaskGroupMode::Priority),
        (QList<Shown> {
            { u"done-today"_s, u"Today"_s, { u"this morning"_s, u"also this morning"_s, u"just after midnight"_s } },
            { u"done-yesterday"_s, u"Yesterday"_s, { u"late yesterday"_s } },
            { u"done-earlier"_s, u"Earlier"_s, { u"two days ago"_s, u"no date"_s } } }));
}

TEST_F(TaskListSectionTest, TrashIsOneUntitledSectionByDeletionNewestFirst)
{
    // Two tasks share a deletion time and keep the order in which they were added; the one without
    // a time comes last. The List mode passed below does not split the section.
    const struct {
        const char *title;
        std::optional<QDateTime> deletedAt;
    } trashed[] = {
        { "never stamped", std::nullopt }, { "old", day(-3) }, { "new", day(0, 8) }, { "old too", day(-3) }
    };
    for (const auto &t : trashed)
        task(QString::fromUtf8(t.title)).trashed().build()->setDeletedAt(t.deletedAt);

    EXPECT_EQ(
        build(SidebarItem::trash(), TaskGroupMode::List),
        (QList<Shown> { { u"trash-all"_s, std::nullopt, { u"new"_s, u"old"_s, u"old too"_s, u"never stamped"_s } } }));
}

TEST_F(TaskListSectionTest, GroupTintsFollowTheGroupsColourPriorityAndOverdue)
{
    const QColor secondary = m_theme.secondaryTextColor();
    // A group with a colour of its own takes it. Without one, the id decides: prio-2 asks the
    // theme for priority 2 and date-overdue has a fixed colour. The rest get the secondary text
    // colour, among them prio-0 and prio-high, whose ending is not a number.
    const struct {
        TaskGroup group;
        QColor expected;
    } cases[] = {
        { { u"list-X"_s, u"Home"_s, u"123456"_s, {} }, ColorHex::color(u"123456"_s) },
        { { u"tag-work"_s, u"#work"_s, u"654321"_s, {} }, ColorHex::color(u"654321"_s) },
        { { u"prio-0"_s, u"No priority"_s, std::nullopt, {} }, secondary },
        { { u"prio-2"_s, u"Medium"_s, std::nullopt, {} }, m_theme.priorityColor(2) },
        { { u"prio-high"_s, u"?"_s, std::nullopt, {} }, secondary },
        { { u"date-overdue"_s, u"Overdue"_s, std::nullopt, {} }, ColorHex::color(u"E03131"_s) },
        { { u"date-today"_s, u"Today"_s, std::nullopt, {} }, secondary },
        { { u"list-none"_s, u"No list"_s, std::nullopt, {} }, secondary },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group.id.toStdString());
        EXPECT_EQ(TaskGroupTint::color(c.group, m_theme), c.expected);
    }
}
} // namespace
