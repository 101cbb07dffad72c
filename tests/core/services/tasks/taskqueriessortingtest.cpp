/*
 * Checks how TaskQueries sorts tasks and divides them into groups. Tests build tasks in the store,
 * pass them to applySort or group, and compare the titles or a reduced form of each group with
 * literals. Pinned tasks come first, then each mode applies its own chain of keys, and full ties
 * keep their input order. The group mode sets the order of the groups and whether empty ones
 * appear: no grouping and priority keep theirs, while date, list and tag leave them out.
 */
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskqueries.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Replaces the task pointers of a group by titles, so that it can be compared with a literal. The
// defaulted comparison covers each field, so a wrong id or colour fails as surely as a wrong task.
struct Section {
    QString id;
    QString title;
    std::optional<QString> colorHex;
    QStringList tasks;
    friend bool operator==(const Section &, const Section &) = default;
};

// Has to stay in the namespace of Section, where GoogleTest finds it by argument-dependent lookup.
// A dash stands for a missing colour.
void PrintTo(const Section &s, std::ostream *os)
{
    *os << s.id.toStdString() << " \"" << s.title.toStdString() << "\" " << s.colorHex.value_or(u"-"_s).toStdString()
        << " [" << s.tasks.join(u", "_s).toStdString() << ']';
}

// Keeps the order of the groups, so each comparison below checks that order too.
QList<Section> sectionsOf(const QList<TaskGroup> &groups)
{
    QList<Section> sections;
    for (const TaskGroup &g : groups)
        sections.append({ g.id, g.title, g.colorHex, titlesOf(g.tasks) });
    return sections;
}

// Today is Wednesday, 11 March 2026, 10:00 in Berlin; tasks are created a minute apart.
class TaskSortingTest : public ServicesFixture {
protected:
    // Hides the fixture's helper so that each task is created 60 seconds after the one before.
    // Creation time can then settle a tie between otherwise equal tasks.
    TaskBuilder task(const QString &title)
    {
        m_clock.advance(60);
        TaskBuilder builder(context());
        builder.titled(title).createdAt(m_clock.now());
        return builder;
    }
};

TEST_F(TaskSortingTest, EachModeOrdersByItsChainOfKeys)
{
    task(u"undated low"_s).sortOrder(1).priority(1).build();
    task(u"late high"_s).sortOrder(1).due(day(5)).priority(3).build();
    task(u"soon none"_s).sortOrder(1).due(day(1)).build();
    task(u"soon high"_s).sortOrder(1).due(day(1)).priority(3).build();
    task(u"first in custom"_s).sortOrder(0).priority(0).build();
    task(u"Alpha"_s).sortOrder(2).due(day(1)).priority(3).build();

    // Custom goes by sort order, then date, then priority: among the four tasks of order 1, the
    // two due on day 1 lead, high before none, then day 5, then the undated one. Date puts
    // priority ahead of sort order, so "undated low" precedes "first in custom" despite its larger
    // order. Priority looks at the date next, which puts "soon none" ahead of the undated "first
    // in custom".
    const struct {
        TaskSortMode mode;
        QStringList expected;
    } cases[] = {
        { TaskSortMode::Custom,
          { u"first in custom"_s, u"soon high"_s, u"soon none"_s, u"late high"_s, u"undated low"_s, u"Alpha"_s } },
        { TaskSortMode::Date,
          { u"soon high"_s, u"Alpha"_s, u"soon none"_s, u"late high"_s, u"undated low"_s, u"first in custom"_s } },
        { TaskSortMode::Priority,
          { u"soon high"_s, u"Alpha"_s, u"late high"_s, u"undated low"_s, u"soon none"_s, u"first in custom"_s } },
        { TaskSortMode::Title,
          { u"Alpha"_s, u"first in custom"_s, u"late high"_s, u"soon high"_s, u"soon none"_s, u"undated low"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(TaskSortModes::toString(c.mode).toStdString());
        EXPECT_EQ(titlesOf(TaskQueries::applySort(allTasks(), c.mode)), c.expected);
    }
    EXPECT_EQ(TaskQueries::defaultSort(allTasks()), TaskQueries::applySort(allTasks(), TaskSortMode::Custom));
}

TEST_F(TaskSortingTest, PinnedTasksLeadInEveryMode)
{
    // The pinned task has no date or priority, the larger sort order and the later title, so the
    // keys of each mode would put it second. Only the pin can bring it to the front.
    task(u"overdue urgent"_s).due(day(-3)).priority(3).sortOrder(-5).build();
    task(u"zz pinned"_s).pinned().sortOrder(9).build();
    for (TaskSortMode mode : TaskSortModes::all) {
        SCOPED_TRACE(TaskSortModes::toString(mode).toStdString());
        // constFirst() must not be called on an empty list, so the test ends here if there is
        // nothing to look at.
        ASSERT_FALSE(TaskQueries::applySort(allTasks(), mode).isEmpty());
        EXPECT_EQ(TaskQueries::applySort(allTasks(), mode).constFirst()->title(), u"zz pinned"_s);
    }
}

TEST_F(TaskSortingTest, TasksEqualOnEveryKeyKeepTheirInputOrder)
{
    // The time is read once and the builder used directly, because task() would give each one a
    // different creation time. Only the notes tell the three apart.
    const QDateTime created = m_clock.now();
    for (const QString &title : { u"same a"_s, u"same b"_s, u"same c"_s })
        TaskBuilder(context()).titled(u"Same"_s).notes(title).createdAt(created).due(day(2)).build();
    QList<TaskItem *> input = allTasks();
    // Reversed input tells a stable sort from one that returns ties in the order they were stored.
    std::reverse(input.begin(), input.end());
    for (TaskSortMode mode : TaskSortModes::all) {
        SCOPED_TRACE(TaskSortModes::toString(mode).toStdString());
        EXPECT_EQ(TaskQueries::applySort(input, mode), input);
    }
}

TEST_F(TaskSortingTest, TitleOrderIsNumericAwareCaseBlindAndOlderFirstOnTies)
{
    // Digits compare as numbers, so Step 2 precedes Step 10. By character code the order would be
    // Report, Step 10, Step 2, apple, report, with capitals first and 1 ahead of 2.
    task(u"Step 10"_s).build();
    TaskItem *older = task(u"report"_s).build();
    task(u"Step 2"_s).build();
    TaskItem *newer = task(u"Report"_s).build();
    task(u"apple"_s).build();

    const Calendar pinned = Calendar::current();
    for (const QLocale &locale : { pinned.locale(), QLocale::c() }) {
        SCOPED_TRACE(locale.name().toStdString());
        // Time zone and first weekday are taken over, so the two runs differ in the locale alone.
        Calendar withLocale(pinned.timeZone(), pinned.firstWeekday(), locale);
        // The source captures the calendar by reference. Being declared after it, the installation
        // is destroyed first, so the calendar outlives it.
        const ScopedInstallation<Calendar::Source> installed(&Calendar::setSource,
                                                             [&withLocale] { return withLocale; });
        const QList<TaskItem *> sorted = TaskQueries::applySort(allTasks(), TaskSortMode::Title);
        EXPECT_EQ(titlesOf(sorted), (QStringList { u"apple"_s, u"report"_s, u"Report"_s, u"Step 2"_s, u"Step 10"_s }));
        // The two titles are equal when case is ignored, so the earlier creation time decides.
        EXPECT_LT(sorted.indexOf(older), sorted.indexOf(newer));
    }
}

TEST_F(TaskSortingTest, EmptyInputGivesOnlyTheFixedSections)
{
    // Code that takes the first group unchecked can do so in these two modes, but not with date,
    // list or tag, which return an empty list when there are no tasks.
    EXPECT_EQ(sectionsOf(TaskQueries::group({}, TaskGroupMode::None, TaskSortMode::Custom)),
              (QList<Section> { { u"all"_s, QString(), std::nullopt, {} } }));
    EXPECT_EQ(sectionsOf(TaskQueries::group({}, TaskGroupMode::Priority, TaskSortMode::Custom)),
              (QList<Section> { { u"prio-3"_s, u"High"_s, std::nullopt, {} },
                                { u"prio-2"_s, u"Medium"_s, std::nullopt, {} },
                                { u"prio-1"_s, u"Low"_s, std::nullopt, {} },
                                { u"prio-0"_s, u"No priority"_s, std::nullopt, {} } }));
    for (TaskGroupMode mode : { TaskGroupMode::Date, TaskGroupMode::List, TaskGroupMode::Tag })
        EXPECT_TRUE(TaskQueries::group({}, mode, TaskSortMode::Custom).isEmpty());
}

TEST_F(TaskSortingTest, PriorityGroupsSortEachSectionAndDropUnknownPriorities)
{
    task(u"b high"_s).priority(3).build();
    task(u"low"_s).priority(1).build();
    task(u"a high"_s).priority(3).build();
    // A priority without a group does not fall back to "No priority": the task appears nowhere,
    // and the sections hold three of the four tasks.
    task(u"five"_s).priority(5).build();

    EXPECT_EQ(sectionsOf(TaskQueries::group(allTasks(), TaskGroupMode::Priority, TaskSortMode::Title)),
              (QList<Section> { { u"prio-3"_s, u"High"_s, std::nullopt, { u"a high"_s, u"b high"_s } },
                                { u"prio-2"_s, u"Medium"_s, std::nullopt, {} },
                                { u"prio-1"_s, u"Low"_s, std::nullopt, { u"low"_s } },
                                { u"prio-0"_s, u"No priority"_s, std::nullopt, {} } }));
}

TEST_F(TaskSortingTest, DateGroupsUseTheRollingWeekAndKeepCompletedOutOfOverdue)
{
    // The week is counted from today, not from the first weekday: day 6 is Tuesday, 17 March, and
    // still belongs to it up to 23:59, while day 7 opens Later. A task due at midnight belongs to
    // the day that begins then, here tomorrow.
    task(u"undated"_s).build();
    task(u"seventh day"_s).due(day(7)).build();
    task(u"sixth day"_s).due(day(6, 23, 59), true).build();
    task(u"tomorrow"_s).due(day(1, 0, 0), true).build();
    // Past its date but completed, so it goes under Today instead of Overdue, and stands ahead of
    // "tonight" because it is due earlier.
    task(u"done yesterday"_s).due(day(-1)).completed().build();
    task(u"open yesterday"_s).due(day(-1)).build();
    task(u"tonight"_s).due(day(0, 23, 59), true).build();

    EXPECT_EQ(sectionsOf(TaskQueries::group(allTasks(), TaskGroupMode::Date, TaskSortMode::Date)),
              (QList<Section> { { u"date-overdue"_s, u"Overdue"_s, std::nullopt, { u"open yesterday"_s } },
                                { u"date-today"_s, u"Today"_s, std::nullopt, { u"done yesterday"_s, u"tonight"_s } },
                                { u"date-tomorrow"_s, u"Tomorrow"_s, std::nullopt, { u"tomorrow"_s } },
                                { u"date-week"_s, u"This week"_s, std::nullopt, { u"sixth day"_s } },
                                { u"date-later"_s, u"Later"_s, std::nullopt, { u"seventh day"_s } },
                                { u"date-none"_s, u"No date"_s, std::nullopt, { u"undated"_s } } }));
}

TEST_F(TaskSortingTest, ListGroupsPutTheInboxFirstThenFollowSortOrder)
{
    // The inbox leads although its sort order of 50 is the largest. The others follow by theirs,
    // Work with 1 before Errands with 2.
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 50, true));
    auto *errands = context().insert(new TaskList(u"Errands"_s, u"FF9500"_s, u"cart"_s, 2));
    auto *work = context().insert(new TaskList(u"Work"_s, u"34C759"_s, u"briefcase"_s, 1));
    // Its order 0 would put it ahead of Work, but a list without tasks gets no group.
    context().insert(new TaskList(u"Empty"_s, u"000000"_s, u"list.bullet"_s, 0));
    task(u"loose"_s).build();
    task(u"milk"_s).in(errands).build();
    task(u"triage"_s).in(inbox).build();
    task(u"report"_s).in(work).build();

    // The group id holds the list's id and not its name, so lists with the same name stay apart.
    // Tasks without a list come last.
    EXPECT_EQ(
        sectionsOf(TaskQueries::group(allTasks(), TaskGroupMode::List, TaskSortMode::Custom)),
        (QList<Section> { { u"list-"_s + UuidText::format(inbox->id()), u"Inbox"_s, u"4772FA"_s, { u"triage"_s } },
                          { u"list-"_s + UuidText::format(work->id()), u"Work"_s, u"34C759"_s, { u"report"_s } },
                          { u"list-"_s + UuidText::format(errands->id()), u"Errands"_s, u"FF9500"_s, { u"milk"_s } },
                          { u"list-none"_s, u"No list"_s, std::nullopt, { u"loose"_s } } }));
}

TEST_F(TaskSortingTest, TagGroupsGoByEachTasksSmallestTagNameInCharacterOrder)
{
    // Names compare by character code, where W (87) comes before h (104) and w (119). That puts
    // Work before home and home before work, and keeps the two spellings of work in separate
    // groups.
    auto *lowerWork = context().insert(new Tag(u"work"_s, u"111111"_s));
    auto *upperWork = context().insert(new Tag(u"Work"_s, u"222222"_s));
    auto *home = context().insert(new Tag(u"home"_s, u"333333"_s));
    // A second tag with the same name shares the group of the first. The group shows the colour of
    // this one, which was inserted later and is used by the later task.
    auto *homeAgain = context().insert(new Tag(u"home"_s, u"444444"_s));
    task(u"plain"_s).build();
    // The smaller name decides and not the tag added first, so this task goes to Work. Each task
    // stands in one group only, however many tags it has.
    task(u"both cases"_s).tagged(lowerWork).tagged(upperWork).build();
    task(u"home and work"_s).tagged(lowerWork).tagged(home).build();
    task(u"work only"_s).tagged(lowerWork).build();
    task(u"other home"_s).tagged(homeAgain).build();

    EXPECT_EQ(sectionsOf(TaskQueries::group(allTasks(), TaskGroupMode::Tag, TaskSortMode::Custom)),
              (QList<Section> { { u"tag-#Work"_s, u"#Work"_s, u"222222"_s, { u"both cases"_s } },
                                { u"tag-#home"_s, u"#home"_s, u"444444"_s, { u"home and work"_s, u"other home"_s } },
                                { u"tag-#work"_s, u"#work"_s, u"111111"_s, { u"work only"_s } },
                                { u"tag-none"_s, u"No tag"_s, std::nullopt, { u"plain"_s } } }));
}

TEST_F(TaskSortingTest, ATagNamedNoneHasAGroupOfItsOwn)
{
    // The # in the id of a tag group keeps tag-#none apart from tag-none, which collects the
    // untagged tasks. Without it both tasks would land under one id.
    auto *none = context().insert(new Tag(u"none"_s, u"111111"_s));
    task(u"plain"_s).build();
    task(u"tagged none"_s).tagged(none).build();

    EXPECT_EQ(sectionsOf(TaskQueries::group(allTasks(), TaskGroupMode::Tag, TaskSortMode::Custom)),
              (QList<Section> { { u"tag-#none"_s, u"#none"_s, u"111111"_s, { u"tagged none"_s } },
                                { u"tag-none"_s, u"No tag"_s, std::nullopt, { u"plain"_s } } }));
}

TEST_F(TaskSortingTest, NoGroupingKeepsOneUntitledSectionInSortOrder)
{
    // Added in reverse, so that the sort order and not the creation time has to bring "first" to
    // the front.
    task(u"second"_s).sortOrder(2).build();
    task(u"first"_s).sortOrder(1).build();
    EXPECT_EQ(sectionsOf(TaskQueries::group(allTasks(), TaskGroupMode::None, TaskSortMode::Custom)),
              (QList<Section> { { u"all"_s, QString(), std::nullopt, { u"first"_s, u"second"_s } } }));
}
} // namespace
