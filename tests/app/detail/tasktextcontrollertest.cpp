#include "app/detail/tasktextcontroller.h"

#include "core/models/taskitem.h"
#include "core/services/sync/changesetrecorder.h"
#include "platform/textbounds.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

class TaskTextControllerTest : public DetailFixture {
protected:
    TaskTextController m_text { context() };
};

TEST_F(TaskTextControllerTest, OnlyTheUsersOwnTitleAndNotesEditsStampTheTask)
{
    TaskItem *t = task(u"Draft"_s).build();
    m_text.setTask(t);
    const QDateTime created = t->modifiedAt();
    m_clock.advance(60);

    {
        // A pull applies a partner's edit: it reaches the panel but is not the user's.
        ChangeSetRecorder::PullScope pull(*m_engine.changeSetRecorder());
        t->setTitle(u"Partner's title"_s);
        t->setNotes(u"Partner's notes"_s);
    }
    settle();
    EXPECT_EQ(t->modifiedAt(), created);

    startFromEmptyOutbox();
    m_text.editTitle({});
    m_text.editNotes(u" "_s);
    EXPECT_EQ(t->title(), QString());
    EXPECT_EQ(t->modifiedAt(), m_clock.now());
    EXPECT_EQ(settledOutbox(), (QList<Change> { { u"task"_s, t->id(), u"upsert"_s } }));
    EXPECT_TRUE(activities().isEmpty());
}

// What the user types or pastes past the bound of a name or a note is cut, as from every other
// source; a title stored longer before is shown only up to that bound.
TEST_F(TaskTextControllerTest, TitlesAndNotesTypedPastTheirBoundsAreCut)
{
    TaskItem *t = task(u"Draft"_s).build();
    m_text.setTask(t);
    m_text.editTitle(QString(TextBounds::nameLength + 5, u't'));
    m_text.editNotes(QString(TextBounds::noteLength + 5, u'n'));
    EXPECT_EQ(t->title(), QString(TextBounds::nameLength, u't'));
    EXPECT_EQ(t->notes(), QString(TextBounds::noteLength, u'n'));

    const QString stored(1024 * 1024, u's');
    EXPECT_EQ(TaskTextController::shownTitle(stored), stored.left(TextBounds::nameLength));
    EXPECT_EQ(TaskTextController::shownTitle(u"Draft"_s), u"Draft"_s);
}
} // namespace
