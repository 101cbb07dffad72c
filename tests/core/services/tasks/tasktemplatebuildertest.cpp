/*
 * Checks how a task becomes a template and a template becomes a task again, and how stored
 * templates are named, ordered and deleted. The first group of tests gives a TaskTemplate the
 * payload of a built task or sets one by hand, then has TaskTemplateBuilder make a new task from
 * it. The second group goes through TaskTemplates, which saves the context itself. Both work on
 * the fixture's context, and the tests that look at the outbox empty it first and settle before
 * reading it, so the rows belong to the step under test.
 */
#include "core/services/tasks/tasktemplatebuilder.h"

#include "core/models/activityevent.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;
using ::testing::IsSupersetOf;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskTemplateBuilderTest : public ServicesFixture {
protected:
    // Puts the payload on a template that is already in the context and does not save, so a test
    // that needs an unchanged context has to save afterwards.
    TaskTemplate *templateFrom(const TaskItem &task, const QString &name = u"Recipe"_s)
    {
        auto *recipe = context().insert(new TaskTemplate(name));
        recipe->setPayload(TaskTemplateBuilder::payload(task));
        return recipe;
    }
    // Hands over the tags fetched from the context, against which the payload's tag names are
    // matched; a failed fetch counts as no tags. The sort order of -3 is a fixed value to look for
    // on the new task.
    TaskItem *instantiate(const TaskTemplate &recipe, TaskList *list = nullptr)
    {
        return TaskTemplateBuilder::instantiate(recipe, context(), context().fetch<Tag>().valueOr({}), list, -3);
    }
};

// The payload stores the due day as a distance and the time as minutes after midnight. Saved on 11
// March, tomorrow at 09:30 becomes 1 and 9 * 60 + 30 = 570; used on 13 March, that gives 14 March
// at 09:30.
TEST_F(TaskTemplateBuilderTest, TheDueDayIsKeptRelativeToTheDayOfUse)
{
    const struct {
        const char *name;
        std::optional<QDateTime> due;
        // When this is false, the time of day in due is dropped: 08:00 four days ago is stored as
        // just -4.
        bool hasTime;
        std::optional<qint64> dueInDays;
        std::optional<qint64> dueTimeMinutes;
        // The clock change row counts 27 - 11 = 16 days and 2 * 60 + 30 = 150 minutes. Sixteen
        // days after 13 March is 29 March, when clocks jump from 02:00 to 03:00, so the task lands
        // on 03:00.
        std::optional<QDateTime> dueTwoDaysLater;
    } cases[] = {
        { "tomorrow at 09:30", day(1, 9, 30), true, 1, 570, day(3, 9, 30) },
        { "overdue", day(-4, 8), false, -4, std::nullopt, day(-2) },
        { "today without a time", day(0, 15), false, 0, std::nullopt, day(2) },
        { "undated", std::nullopt, true, std::nullopt, std::nullopt, std::nullopt },
        // 02:30 does not exist that day: the next time that does.
        { "into the clock change", m_calendar.at(2026, 3, 27, 2, 30), true, 16, 150, m_calendar.at(2026, 3, 29, 3) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the clock on 13 March; without going back, the distances would
        // come out two days short.
        m_clock.set(m_calendar.at(2026, 3, 11, 10));
        TaskItem *source = task(QString::fromUtf8(c.name)).build();
        source->setDueDate(c.due);
        source->setHasDueTime(c.hasTime);

        const TaskTemplate *recipe = templateFrom(*source);
        const TemplatePayload payload = recipe->payload();
        EXPECT_EQ(payload.dueInDays, c.dueInDays);
        EXPECT_EQ(payload.dueTimeMinutes, c.dueTimeMinutes);
        // The undated case sets the time flag on the task, yet its payload must not claim a due
        // time.
        EXPECT_EQ(payload.hasDueTime, c.dueTimeMinutes.has_value());

        m_clock.set(m_calendar.at(2026, 3, 13, 10));
        const TaskItem *made = instantiate(*recipe);
        EXPECT_EQ(made->dueDate(), c.dueTwoDaysLater);
        EXPECT_EQ(made->hasDueTime(), c.dueTimeMinutes.has_value());
    }
}

TEST_F(TaskTemplateBuilderTest, InstantiatingRecreatesOpenSubtasksTagsAndDetailsAndQueuesThemAll)
{
    auto *home = context().insert(new TaskList(u"Home"_s));
    auto *errands = context().insert(new Tag(u"Errands"_s));
    TaskItem *source = task(u"Weekly shop"_s)
                           .notes(u"List on fridge"_s)
                           .priority(2)
                           .duration(45)
                           .reminders({ 600 })
                           .tagged(errands)
                           .build();
    // Built out of order and with a trashed task in between, so the result shows that sortOrder
    // decides the order and that trashed subtasks are left out.
    task(u"second"_s).subtaskOf(source).sortOrder(2).build();
    task(u"gone"_s).subtaskOf(source).sortOrder(1).trashed().build();
    task(u"first"_s).subtaskOf(source).sortOrder(0).build();
    TaskTemplate *recipe = templateFrom(*source);
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();

    TaskItem *made = instantiate(*recipe, home);
    settle();

    EXPECT_EQ(made->title(), u"Weekly shop"_s);
    EXPECT_EQ(made->notes(), u"List on fridge"_s);
    EXPECT_EQ(made->priority(), 2);
    EXPECT_EQ(made->durationMinutes(), 45);
    EXPECT_EQ(made->reminderOffsets(), QList<double> { 600 });
    EXPECT_EQ(made->tags(), QList<Tag *> { errands });
    EXPECT_EQ(made->list(), home);
    EXPECT_EQ(made->sortOrder(), -3);
    const QList<TaskItem *> subtasks = made->sortedSubtasks();
    ASSERT_EQ(titlesOf(subtasks), (QStringList { u"first"_s, u"second"_s }));
    // Subtasks are renumbered without gaps: this one had 2 in the source and gets 1, as the
    // trashed one is not copied.
    EXPECT_EQ(subtasks[1]->sortOrder(), 1);
    EXPECT_EQ(subtasks[1]->list(), home);
    EXPECT_FALSE(context().hasChanges());
    // A superset match leaves room for further rows, but the parent and both subtasks each need
    // their own.
    EXPECT_THAT(outbox(),
                IsSupersetOf({ Change { u"task"_s, made->id(), u"upsert"_s },
                               Change { u"task"_s, subtasks[0]->id(), u"upsert"_s },
                               Change { u"task"_s, subtasks[1]->id(), u"upsert"_s } }));
    const QList<ActivityEvent *> events = context().fetch<ActivityEvent>().valueOr({});
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last()->detail(), u"from template \u201CRecipe\u201D"_s);
}

TEST_F(TaskTemplateBuilderTest, TagNamesReuseTagsRegardlessOfCaseAndNewOnesTakeTheNextPaletteColour)
{
    // Together with Work this makes twelve tags before the template is used, and the colours
    // expected for Garden and Bills depend on that number.
    for (int i = 0; i < 11; ++i)
        context().insert(new Tag(u"tag%1"_s.arg(i)));
    context().insert(new Tag(u"Work"_s));
    auto *recipe = context().insert(new TaskTemplate(u"Named"_s));
    TemplatePayload payload;
    // Five names give three tags: the first two find Work, Garden is created, garden finds the tag
    // just created, and Bills is created. The first spelling stays.
    payload.tagNames = { u"work"_s, u"WORK"_s, u"Garden"_s, u"garden"_s, u"Bills"_s };
    recipe->setPayload(payload);
    startFromEmptyOutbox();

    const TaskItem *made = instantiate(*recipe);
    settle();

    QStringList names;
    QStringList colours;
    for (const Tag *tag : made->tags()) {
        names.append(tag->name());
        colours.append(tag->colorHex());
    }
    EXPECT_EQ(names, (QStringList { u"Work"_s, u"Garden"_s, u"Bills"_s }));
    // Skips Work, which existed before and did not get its colour from this call.
    EXPECT_EQ(colours.mid(1), (QStringList { u"F5A623"_s, u"35C759"_s }));
    EXPECT_EQ(made->title(), u"Named"_s); // an empty title takes the template's name
    EXPECT_THAT(outbox(), IsSupersetOf({ Change { u"tag"_s, made->tags().at(1)->id(), u"upsert"_s } }));
}

// A payload that cannot be parsed acts like an empty one, so the title falls back to the
// template's name and the caller still gets a task.
TEST_F(TaskTemplateBuilderTest, AnUnreadablePayloadMakesAPlainTaskNamedAfterTheTemplate)
{
    auto *broken = context().insert(new TaskTemplate(u"Broken"_s));
    broken->setPayloadData(QByteArray("{not json"));

    const TaskItem *made = instantiate(*broken);

    EXPECT_EQ(made->title(), u"Broken"_s);
    EXPECT_EQ(made->dueDate(), std::nullopt);
    EXPECT_TRUE(made->tags().isEmpty());
    EXPECT_TRUE(made->subtasks().isEmpty());
}
} // namespace

#include "core/services/tasks/tasktemplates.h"

namespace {
class TaskTemplatesTest : public ServicesFixture {
protected:
    // Fetches anew on each call, so it shows moves and removals made since the last one. A failed
    // fetch gives an empty list.
    [[nodiscard]] QList<TaskTemplate *> ordered() const
    {
        FetchDescriptor<TaskTemplate> fetch;
        fetch.sortBy = { SortDescriptor<TaskTemplate>::by(&TaskTemplate::sortOrder) };
        return context().fetch(fetch).valueOr({});
    }
    [[nodiscard]] QStringList names() const
    {
        QStringList names;
        for (const TaskTemplate *tmpl : ordered())
            names.append(tmpl->name());
        return names;
    }
};

TEST_F(TaskTemplatesTest, SavingTrimsTheNameAndPutsTheTemplateLast)
{
    TaskItem *source = task(u"Weekly review"_s).build();
    // A name of blanks is refused with null and leaves nothing behind: the next template still
    // gets order 0.
    EXPECT_EQ(TaskTemplates::saveAsTemplate(*source, u"   "_s, context()), nullptr);

    TaskTemplate *first = TaskTemplates::saveAsTemplate(*source, u"  Review  "_s, context());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), u"Review"_s);
    EXPECT_EQ(first->sortOrder(), 0);
    // The next order is the highest in use plus one, not the number of templates: 5 is followed by
    // 6, where a count would give 1.
    first->setSortOrder(5);
    EXPECT_EQ(TaskTemplates::saveAsTemplate(*source, u"Next"_s, context())->sortOrder(), 6);
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(TaskTemplatesTest, RenamesMovesAndDeletionsAreSavedAndQueued)
{
    TaskItem *source = task(u"Source"_s).build();
    for (const QString &name : { u"A"_s, u"B"_s, u"C"_s })
        TaskTemplates::saveAsTemplate(*source, name, context());
    startFromEmptyOutbox();
    ASSERT_FALSE(ordered().isEmpty());
    TaskTemplate *c = ordered().constLast();

    // Takes the list in its present order, then the old and the new index. Moving 2 to 0 pushes A
    // from position 0 to 1, which is why A needs an outbox row as well as C.
    TaskTemplates::move(ordered(), 2, 0, context());
    EXPECT_EQ(names(), (QStringList { u"C"_s, u"A"_s, u"B"_s }));
    TaskTemplates::rename(*c, u"Chores"_s, context());
    // Checked before settle(), so both changes were already saved when rename() returned.
    EXPECT_FALSE(context().hasChanges());
    settle();
    EXPECT_THAT(outbox(),
                IsSupersetOf({ Change { u"template"_s, c->id(), u"upsert"_s },
                               Change { u"template"_s, ordered().at(1)->id(), u"upsert"_s } }));

    // Copied first, because the outbox row is compared after the template has been removed.
    const QUuid removed = c->id();
    TaskTemplates::remove(*c, context());
    settle();
    EXPECT_EQ(names(), (QStringList { u"A"_s, u"B"_s }));
    EXPECT_THAT(outbox(), IsSupersetOf({ Change { u"template"_s, removed, u"delete"_s } }));
    EXPECT_FALSE(context().hasChanges());
}
} // namespace
