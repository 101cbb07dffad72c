/*
 * Exercises how a task's tags are toggled, created and removed through a controller that shares
 * the fixture's context. Tags are stored in the context and a task holds an ordered list of them,
 * so the tests check both sides: the entries on the task and the tags that exist at all. Edits
 * concern the task given to setTask, while the choices for the popover can be read without one.
 */
#include "app/detail/tagscontroller.h"

#include "app/menuchoice.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/support/theme/pickerpalette.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TagsControllerTest : public DetailFixture {
protected:
    Tag *tag(const QString &name) { return context().insert(new Tag(name, u"4772FA"_s)); }
    static QStringList namesOf(const QList<Tag *> &tags)
    {
        QStringList names;
        for (const Tag *t : tags)
            names.append(t->name());
        return names;
    }

    TagsController m_tags { context() };
};

TEST_F(TagsControllerTest, ToggleDetachesTheFirstEntryOrAppendsAtTheEnd)
{
    Tag *home = tag(u"home"_s);
    Tag *work = tag(u"work"_s);
    TaskItem *t = task(u"Plan"_s).tagged(home).tagged(work).build();
    m_tags.setTask(t);
    startFromEmptyOutbox();

    m_tags.toggle(home);
    EXPECT_EQ(namesOf(t->tags()), QStringList { u"work"_s });
    EXPECT_FALSE(m_tags.isMember(home));

    // Toggling back does not restore the old place: home was first and now follows work.
    m_tags.toggle(home);
    EXPECT_EQ(namesOf(t->tags()), (QStringList { u"work"_s, u"home"_s }));
    EXPECT_EQ(t->modifiedAt(), m_clock.now());
    EXPECT_TRUE(activities().isEmpty());
}

// The popover lists the tags as the sidebar does: by name with case ignored.
TEST_F(TagsControllerTest, ThePopoverListsTheTagsByNameIgnoringCase)
{
    tag(u"Zeta"_s);
    tag(u"errands"_s);
    tag(u"Alpha"_s);
    QStringList labels;
    for (const QVariant &choice : m_tags.tagChoices())
        labels.append(choice.value<MenuChoice>().label);
    // A plain comparison by character code would put "errands" after "Zeta", since capitals sort
    // before small letters.
    EXPECT_EQ(labels, (QStringList { u"Alpha"_s, u"errands"_s, u"Zeta"_s }));
}

TEST_F(TagsControllerTest, CreatingReusesATagWhoseNameDiffersOnlyInCase)
{
    Tag *errands = tag(u"Errands"_s);
    TaskItem *t = task(u"Shop"_s).build();
    m_tags.setTask(t);

    EXPECT_TRUE(m_tags.createTag(u"  errands "_s));
    // The tag is already on the task by now. The call still succeeds, and it neither adds a second
    // entry nor takes the tag off as a toggle would.
    EXPECT_TRUE(m_tags.createTag(u"ERRANDS"_s));

    EXPECT_EQ(t->tags(), QList<Tag *> { errands });
    EXPECT_EQ(m_tags.allTags().size(), 1);
}

TEST_F(TagsControllerTest, CreatingANewNameStoresItTrimmedInAPaletteColour)
{
    TaskItem *t = task(u"Shop"_s).build();
    m_tags.setTask(t);

    EXPECT_TRUE(m_tags.createTag(u"  garden \n"_s));

    ASSERT_EQ(t->tags().size(), 1);
    EXPECT_EQ(t->tags().constFirst()->name(), u"garden"_s);
    // The test accepts any colour of the palette, so it does not depend on how one is picked.
    EXPECT_TRUE(PickerPalette::all().contains(t->tags().constFirst()->colorHex()));
    EXPECT_EQ(namesOf(m_tags.allTags()), QStringList { u"garden"_s });
}

TEST_F(TagsControllerTest, BlankNameCreatesNothingAndStampsNothing)
{
    TaskItem *t = task(u"Shop"_s).build();
    const QDateTime before = t->modifiedAt();
    m_tags.setTask(t);
    // Time moves on first, so a stamp made by the refused call would differ from the earlier one.
    m_clock.advance(60);

    EXPECT_FALSE(TagsController::canCreate(u"   "_s));
    EXPECT_FALSE(m_tags.createTag(u"   "_s));

    EXPECT_TRUE(m_tags.allTags().isEmpty());
    EXPECT_EQ(t->modifiedAt(), before);
}

TEST_F(TagsControllerTest, CapsuleCrossRemovesEveryEntryKeepsTheTagAndQueuesTheTask)
{
    Tag *home = tag(u"home"_s);
    TaskItem *t = task(u"Plan"_s).tagged(home).build();
    // The same tag is put on the task twice, so removing just the first entry would leave one
    // behind.
    t->setTags({ home, home });
    m_tags.setTask(t);
    startFromEmptyOutbox();

    m_tags.removeTag(home);

    EXPECT_TRUE(t->tags().isEmpty());
    // The tag is taken off the task but stays in the store for other tasks to use.
    EXPECT_EQ(m_tags.allTags(), QList<Tag *> { home });
    EXPECT_TRUE(settledOutbox().contains(SyncChangeRecorder::Change { u"task"_s, t->id(), u"upsert"_s }));
}
} // namespace
