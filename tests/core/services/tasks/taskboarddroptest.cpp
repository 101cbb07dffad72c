/*
 * Tests what happens to a task when its card is dropped on a board column, where the column is
 * known only by a text id. The prefix, such as "prio-", "list-", "date-" or "tag-", picks the
 * field, and the rest gives the value. The fixture creates the lists and tags once, and drop()
 * passes them along with the card, because an id is resolved against what the caller supplies. An
 * id that cannot be resolved must leave the card as it was.
 */
#include "core/services/tasks/taskboarddrop.h"

#include "core/models/activityevent.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskBoardDropTest : public ServicesFixture {
protected:
    // The tag names are chosen to collide: Work and work differ only in case, and none is also the
    // word for the column of untagged tasks.
    TaskBoardDropTest()
    {
        m_home = context().insert(new TaskList(u"Home"_s));
        m_work = context().insert(new TaskList(u"Work"_s));
        for (const QString &name : { u"Home"_s, u"Work"_s, u"Errands"_s, u"Alpha"_s, u"work"_s, u"none"_s })
            m_tags.insert(name, context().insert(new Tag(name)));
    }
    void drop(TaskItem *task, const QString &groupID)
    {
        TaskBoardDrop::apply(*task, groupID, { m_home, m_work }, m_tags.values(), context());
    }
    // Tests compare this count before and after a drop, so events of earlier cases do not matter.
    [[nodiscard]] qsizetype eventCount() const { return context().fetch<ActivityEvent>().valueOr({}).size(); }
    [[nodiscard]] static QStringList tagNames(const TaskItem *task)
    {
        QStringList names;
        for (const Tag *tag : task->tags())
            names.append(tag->name());
        return names;
    }

    TaskList *m_home = nullptr;
    TaskList *m_work = nullptr;
    // Keyed by name with case taken into account, so Work and work are two entries.
    QMap<QString, Tag *> m_tags;
};

// The card starts with priority 1, in Home, a week from now at 14:30, a day that none of the date
// columns leads to, so a date that was changed by mistake shows up. Day columns keep the time:
// "date-week" turns it into 14:30 two days from now. "date-none" clears the date, whereas
// "list-none" leaves the list as it is.
TEST_F(TaskBoardDropTest, PriorityListAndDayColumnsSetTheirValue)
{
    const QString workID = u"list-"_s + UuidText::format(m_work->id());
    // A well-formed id that belongs to neither list.
    const QString unknownList = u"list-"_s + UuidText::format(QUuid::createUuid());
    const struct {
        const char *name;
        QString groupID;
        int priority;
        TaskList *list;
        std::optional<QDateTime> due;
    } cases[] = {
        { "priority", u"prio-3"_s, 3, m_home, day(7, 14, 30) },
        { "empty priority", u"prio-"_s, 1, m_home, day(7, 14, 30) },
        { "letters for priority", u"prio-x"_s, 1, m_home, day(7, 14, 30) },
        { "known list", workID, 1, m_work, day(7, 14, 30) },
        { "no list column", u"list-none"_s, 1, m_home, day(7, 14, 30) },
        { "list not among the lists", unknownList, 1, m_home, day(7, 14, 30) },
        { "today keeps the time", u"date-today"_s, 1, m_home, day(0, 14, 30) },
        { "tomorrow", u"date-tomorrow"_s, 1, m_home, day(1, 14, 30) },
        { "this week is two days on", u"date-week"_s, 1, m_home, day(2, 14, 30) },
        { "later is eight days on", u"date-later"_s, 1, m_home, day(8, 14, 30) },
        { "no date", u"date-none"_s, 1, m_home, std::nullopt },
        { "overdue only displays", u"date-overdue"_s, 1, m_home, day(7, 14, 30) },
        { "unknown day", u"date-someday"_s, 1, m_home, day(7, 14, 30) },
        { "unknown prefix", u"owner-me"_s, 1, m_home, day(7, 14, 30) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *card = task(QString::fromUtf8(c.name)).priority(1).in(m_home).due(day(7, 14, 30), true).build();

        drop(card, c.groupID);

        EXPECT_EQ(card->priority(), c.priority);
        EXPECT_EQ(card->list(), c.list);
        EXPECT_EQ(card->dueDate(), c.due);
    }
}

// Without the time flag the 14:30 in the old date is not a time the user set, so it is not carried
// over.
TEST_F(TaskBoardDropTest, DayColumnGivesTheStartOfTheDayToAnUntimedTask)
{
    TaskItem *card = task(u"Untimed"_s).due(day(7, 14, 30)).build();
    drop(card, u"date-today"_s);
    EXPECT_EQ(card->dueDate(), day(0));
}

// A task is filed by its first tag here, and the drop takes that one away and adds the new one at
// the end: Home, Work becomes Work, Errands. If the target is already among the other tags it is
// not added twice, so Alpha, Errands becomes Errands. "tag-none" removes all tags. A "#" after the
// prefix means the exact name, which keeps Work apart from work and a tag named none apart from
// the untagged column.
TEST_F(TaskBoardDropTest, TagColumnReplacesTheTagTheTaskIsFiledBy)
{
    const struct {
        const char *name;
        QStringList tags;
        QString groupID;
        QStringList expected;
        bool logged;
    } cases[] = {
        { "primary replaced, others stay",
          { u"Home"_s, u"Work"_s },
          u"tag-errands"_s,
          { u"Work"_s, u"Errands"_s },
          true },
        { "untagged gets the tag", {}, u"tag-errands"_s, { u"Errands"_s }, true },
        { "already filed there", { u"Errands"_s, u"Work"_s }, u"tag-errands"_s, { u"Errands"_s, u"Work"_s }, false },
        { "primary before the target", { u"Alpha"_s, u"Errands"_s }, u"tag-errands"_s, { u"Errands"_s }, true },
        { "no tag column", { u"Home"_s, u"Work"_s }, u"tag-none"_s, {}, true },
        { "no tag column, untagged", {}, u"tag-none"_s, {}, false },
        { "tag gone", { u"Home"_s }, u"tag-garden"_s, { u"Home"_s }, false },
        { "capitalised column", {}, u"tag-#Work"_s, { u"Work"_s }, true },
        { "small-letter column", {}, u"tag-#work"_s, { u"work"_s }, true },
        { "column of a tag named none", { u"Home"_s }, u"tag-#none"_s, { u"none"_s }, true },
        { "column of a tag gone", { u"Home"_s }, u"tag-#Garden"_s, { u"Home"_s }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The builder is kept in a variable because the number of tags differs from case to case.
        TaskBuilder builder = task(QString::fromUtf8(c.name));
        for (const QString &name : c.tags)
            builder.tagged(m_tags.value(name));
        TaskItem *card = builder.build();
        // Saved before the drop, so that unsaved changes found afterwards could only be the drop's
        // own.
        ASSERT_TRUE(context().save().isOk());
        const auto before = eventCount();

        drop(card, c.groupID);

        EXPECT_EQ(tagNames(card), c.expected);
        // Replacing a tag removes one and adds another but is logged as one event, and a drop that
        // changes nothing is not logged.
        EXPECT_EQ(eventCount() - before, c.logged ? 1 : 0);
        EXPECT_FALSE(context().hasChanges());
    }
}
} // namespace
