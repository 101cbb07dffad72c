/*
 * Exercises a controller that lists, adds, edits and deletes the comments of one task. A test
 * builds records in the fixture's store, points the controller at a task with setTask, acts, and
 * then reads the records, the role values of the controller's row model, or the traces an edit
 * leaves as activity lines and outbox changes. Tests that compare the outbox empty it after their
 * setup, so that the records built for the test don't count. Some advance the clock before acting,
 * so that an unwanted change to the task's modification time would show.
 */
#include "app/detail/commentscontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

class CommentsControllerTest : public DetailFixture {
protected:
    // The creation time is set by hand because the rows are ordered by it: minutesAgo 10 gives a
    // time 600 seconds before the clock's now, so a larger number sorts earlier. Comments made
    // with the default age share one time. A null author stores a comment that names nobody.
    TaskComment *comment(TaskItem *on, const QString &text, std::optional<QUuid> author, int minutesAgo = 5)
    {
        auto *c = context().insert(new TaskComment(text, author, on));
        c->setCreatedAt(m_clock.now().addSecs(-60 * minutesAgo));
        return c;
    }
    // Reads the role through the model, as a view would, one value a row. The role's number is
    // looked up from its name; a name the model lacks would give 0, the display role, and no
    // error. Values pass through toString, so booleans read as "true" and "false".
    [[nodiscard]] QStringList shown(const QByteArray &role = "text") const
    {
        QStringList values;
        LiveQueryModel *model = m_comments.comments();
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->data(model->index(row), model->roleNames().key(role)).toString());
        return values;
    }

    // Declared before the tester, which takes this controller's model in its initialiser and is
    // destroyed first.
    CommentsController m_comments { context() };
    // Ends the test run as soon as the model breaks the rules of QAbstractItemModel, such as
    // changing its rows without announcing it.
    QAbstractItemModelTester m_tester { m_comments.comments(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(CommentsControllerTest, CommentsShowOldestFirstWithEqualTimesInStoreOrder)
{
    TaskItem *t = task(u"Plan"_s).build();
    comment(t, u"second"_s, std::nullopt, 5);
    // Inserted second but ten minutes old, so it has to move ahead of "second". The two comments
    // five minutes old can be told apart only by their order of insertion.
    comment(t, u"first"_s, std::nullopt, 10);
    comment(t, u"third"_s, std::nullopt, 5);
    comment(task(u"Other"_s).build(), u"elsewhere"_s, std::nullopt);

    m_comments.setTask(t);

    EXPECT_EQ(shown(), (QStringList { u"first"_s, u"second"_s, u"third"_s }));
    EXPECT_EQ(m_comments.count(), 3);
}

TEST_F(CommentsControllerTest, SubmittingStoresTrimmedTextLogsItsStartAndQueuesTaskThenComment)
{
    UserAccount *me = account(u"Ana Lima"_s, true);
    TaskItem *t = task(u"Plan"_s).build();
    m_comments.setTask(t);
    // Drops what the setup queued, so that the changes read below come from submitting.
    startFromEmptyOutbox();
    // Longer than the log line keeps: all 200 characters are stored, but the activity shows the
    // first 80.
    const QString longText = QString(200, u'x');
    const QDateTime modified = t->modifiedAt();
    m_clock.advance(60);

    // Text that is blank once trimmed is refused. The size check below would count two comments if
    // it had been stored.
    EXPECT_FALSE(m_comments.submit(u"  \n "_s));
    EXPECT_TRUE(m_comments.submit(u"  "_s + longText + u"\n"_s));

    ASSERT_EQ(t->comments().size(), 1);
    const TaskComment *stored = t->comments().constFirst();
    EXPECT_EQ(stored->text(), longText);
    EXPECT_EQ(stored->authorID(), me->id());
    EXPECT_EQ(activities(), QStringList { u"commented: "_s + QString(80, u'x') });
    EXPECT_EQ(t->modifiedAt(), modified);
    const QList<Change> changes = settledOutbox();
    // indexOf gives -1 for a change that isn't there. The task has to be found at 0 or later and
    // the comment after it, so the last two checks prove both presence and order.
    const qsizetype taskAt = changes.indexOf(Change { u"task"_s, t->id(), u"upsert"_s });
    const qsizetype commentAt = changes.indexOf(Change { u"comment"_s, stored->id(), u"upsert"_s });
    EXPECT_GE(taskAt, 0);
    EXPECT_GT(commentAt, taskAt);
}

TEST_F(CommentsControllerTest, OnlyCommentsTheLocalAccountWroteHereAreOwn)
{
    UserAccount *me = account(u"Ana"_s, true);
    UserAccount *partner = account(u"Ben"_s, false);
    TaskItem *t = task(u"Plan"_s).shared().build();
    TaskComment *mine = comment(t, u"mine"_s, me->id());
    TaskComment *theirs = comment(t, u"theirs"_s, partner->id());
    // Carries the local account's id but is marked as received from the partner. The mark
    // outweighs the stored author: the comment isn't own, and authorOf names the partner.
    TaskComment *claimed = comment(t, u"claims to be mine"_s, me->id());
    claimed->setReceivedFromPartner(true);
    TaskComment *anonymous = comment(t, u"nobody"_s, std::nullopt);
    m_comments.setTask(t);

    EXPECT_TRUE(m_comments.isOwn(*mine));
    EXPECT_FALSE(m_comments.isOwn(*theirs));
    EXPECT_FALSE(m_comments.isOwn(*claimed));
    EXPECT_FALSE(m_comments.isOwn(*anonymous));
    EXPECT_EQ(m_comments.authorOf(*claimed), partner);
    EXPECT_EQ(m_comments.authorOf(*anonymous), nullptr);
    // All four comments have the same age, so the rows keep the order of insertion. The last one
    // has no author and wasn't received from the partner, so it reads as the user's although isOwn
    // denies it.
    EXPECT_EQ(shown("accessibleName"),
              (QStringList { u"Comment by Ana"_s, u"Comment by Ben"_s, u"Comment by Ben"_s, u"Your comment"_s }));

    // A comment that isn't own can be neither edited nor deleted: no edit begins and all four
    // remain.
    m_comments.beginEdit(claimed);
    EXPECT_EQ(m_comments.editingComment(), nullptr);
    m_comments.deleteComment(claimed);
    EXPECT_EQ(t->comments().size(), 4);
}

// Not signed in, the user's own comment showed "Unknown" and the "?" of a stranger: it is
// "You", marked as the input row marks the user. One that came from a partner without an author
// is still nobody's.
TEST_F(CommentsControllerTest, WithoutALocalAccountNoCommentIsOwnButTheUsersOwnShowsAsTheirs)
{
    UserAccount *partner = account(u"Ben"_s, false);
    TaskItem *t = task(u"Plan"_s).shared().build();
    // The ages of 3, 2 and 1 minutes fix the row order that the lists below rely on.
    TaskComment *theirs = comment(t, u"theirs"_s, partner->id(), 3);
    comment(t, u"anonymous"_s, std::nullopt, 2)->setReceivedFromPartner(true);
    // What submitting stores while no account is the user's: no author.
    comment(t, u"mine"_s, std::nullopt, 1);
    m_comments.setTask(t);

    EXPECT_FALSE(m_comments.isOwn(*theirs));
    EXPECT_FALSE(m_comments.hasMe());
    EXPECT_EQ(m_comments.mySymbol(), u"person"_s);
    // Two comments lack an author, and the received mark alone tells them apart: "Unknown" came
    // from the partner, "You" was written here.
    EXPECT_EQ(shown("authorName"), (QStringList { u"Ben"_s, u"Unknown"_s, u"You"_s }));
    EXPECT_EQ(shown("accessibleName"), (QStringList { u"Comment by Ben"_s, u"Comment"_s, u"Your comment"_s }));
    EXPECT_EQ(shown("authorSymbol"), (QStringList { u""_s, u""_s, u"person"_s }));
    EXPECT_EQ(shown("hasAuthor"), (QStringList { u"true"_s, u"false"_s, u"true"_s }));
    // Being shown as "You" doesn't make a comment own; that takes a local account.
    for (const TaskComment *c : t->comments())
        EXPECT_FALSE(m_comments.isOwn(*c)) << c->text().toStdString();

    // Signed in later, the user's mark is their account's.
    account(u"Ana Lima"_s, true);
    ASSERT_TRUE(context().save().isOk());
    // setTask isn't called again after the account appears, so the controller and its rows have to
    // pick it up by themselves.
    EXPECT_TRUE(m_comments.hasMe());
    EXPECT_EQ(m_comments.mySymbol(), QString());
    EXPECT_EQ(shown("authorInitials").constLast(), m_comments.myInitials());
    EXPECT_EQ(shown("authorSymbol").constLast(), QString());
}

TEST_F(CommentsControllerTest, EditingStoresTrimmedTextAndABlankEditChangesNothing)
{
    UserAccount *me = account(u"Ana"_s, true);
    TaskItem *t = task(u"Plan"_s).build();
    TaskComment *c = comment(t, u"draft"_s, me->id());
    m_comments.setTask(t);
    startFromEmptyOutbox();

    m_comments.beginEdit(c);
    // A blank edit isn't a deletion: the old text stays, the edit ends, and nothing is queued.
    m_comments.commitEdit(c, u"   "_s);
    EXPECT_EQ(c->text(), u"draft"_s);
    EXPECT_EQ(m_comments.editingComment(), nullptr);
    EXPECT_TRUE(settledOutbox().isEmpty());

    const QDateTime modified = t->modifiedAt();
    m_clock.advance(60);
    m_comments.beginEdit(c);
    m_comments.commitEdit(c, u"  final  "_s);
    EXPECT_EQ(c->text(), u"final"_s);
    // A comment is its own record: its task is no more edited than before.
    EXPECT_EQ(t->modifiedAt(), modified);
    // Exactly one change is expected. Submitting queues the task as well; editing must not.
    EXPECT_EQ(settledOutbox(), (QList<Change> { Change { u"comment"_s, c->id(), u"upsert"_s } }));
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(CommentsControllerTest, DeletingQueuesTheCommentsDeletionAndLogsNothing)
{
    UserAccount *me = account(u"Ana"_s, true);
    TaskItem *t = task(u"Plan"_s).build();
    TaskComment *c = comment(t, u"gone soon"_s, me->id());
    // Copied before the deletion, because the outbox entry is compared after the comment is gone.
    const QUuid id = c->id();
    m_comments.setTask(t);
    startFromEmptyOutbox();

    const QDateTime modified = t->modifiedAt();
    m_clock.advance(60);
    m_comments.deleteComment(c);

    EXPECT_TRUE(t->comments().isEmpty());
    EXPECT_EQ(t->modifiedAt(), modified);
    EXPECT_EQ(settledOutbox(), (QList<Change> { Change { u"comment"_s, id, u"delete"_s } }));
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(CommentsControllerTest, ShowingAnotherTaskEndsAnEditWithoutSaving)
{
    UserAccount *me = account(u"Ana"_s, true);
    TaskItem *t = task(u"Plan"_s).build();
    TaskComment *c = comment(t, u"draft"_s, me->id());
    m_comments.setTask(t);
    m_comments.beginEdit(c);

    // The task changes in the middle of an edit with no commit or cancel before it, so ending the
    // edit falls to setTask.
    m_comments.setTask(task(u"Other"_s).build());

    EXPECT_EQ(m_comments.editingComment(), nullptr);
    EXPECT_EQ(c->text(), u"draft"_s);
}
} // namespace
