/*
 * Puts activity entries of known age into the store and checks which of them the history section
 * lists, in what order and with what text. An entry belongs to a task when both its kind and its
 * ID match. The list shows the newest part while count() covers them all, and entries added after
 * setTask appear once settle() has run.
 */
#include "app/detail/taskhistorycontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskHistoryControllerTest : public DetailFixture {
protected:
    void entry(const QString &kind, const QUuid &id, const QString &detail, int minutesAgo)
    {
        auto *event = context().insert(new ActivityEvent(kind, id, u"Plan"_s, u"edited"_s, detail));
        // The age is set from the fixture's clock after the insert, so the order shown depends on
        // minutesAgo and not on the order of insertion.
        event->setCreatedAt(m_clock.now().addSecs(-60 * minutesAgo));
    }
    [[nodiscard]] QStringList shownLabels() const
    {
        QAbstractItemModel *model = m_history.entries();
        // roleNames() maps numbers to names, so key() looks the role up backwards.
        const int label = model->roleNames().key("label");
        QStringList labels;
        for (int row = 0; row < model->rowCount(); ++row)
            labels.append(model->data(model->index(row, 0), label).toString());
        return labels;
    }

    TaskHistoryController m_history { context(), m_theme };
    // Watches the model through the changes the tests make and aborts when it breaks the rules of
    // item models. It needs m_history built first.
    QAbstractItemModelTester m_tester { m_history.entries(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(TaskHistoryControllerTest, ListsOnlyTheTasksOwnEntriesNewestFirst)
{
    TaskItem *t = task(u"Plan"_s).build();
    entry(u"task"_s, t->id(), u"older"_s, 10);
    entry(u"task"_s, t->id(), u"newer"_s, 1);
    entry(u"list"_s, t->id(), u"a list with the same id"_s, 2);
    entry(u"task"_s, QUuid::createUuid(), u"another task"_s, 3);

    m_history.setTask(t);

    EXPECT_EQ(shownLabels(), (QStringList { u"Edited · newer"_s, u"Edited · older"_s }));
    EXPECT_EQ(m_history.count(), 2);
}

TEST_F(TaskHistoryControllerTest, CountsEveryEntryButShowsTheNewestForty)
{
    TaskItem *t = task(u"Plan"_s).build();
    // Entry i is i minutes old, so the forty newest are 0 to 39, while 40 to 44 are only counted.
    for (int i = 0; i < 45; ++i)
        entry(u"task"_s, t->id(), QString::number(i), i);

    m_history.setTask(t);

    EXPECT_EQ(m_history.count(), 45);
    const QStringList labels = shownLabels();
    ASSERT_EQ(labels.size(), TaskHistoryController::shownEntries);
    EXPECT_EQ(labels.first(), u"Edited · 0"_s);
    EXPECT_EQ(labels.last(), u"Edited · 39"_s);
}

TEST_F(TaskHistoryControllerTest, NewEntriesAppearAtTheTopAndAnotherTaskStartsCollapsed)
{
    TaskItem *t = task(u"Plan"_s).build();
    m_history.setTask(t);
    m_history.setExpanded(true);
    EXPECT_EQ(m_history.toggleText(), u"Hide activity"_s);
    EXPECT_EQ(m_history.toggleAccessibleName(), u"Hide activity history"_s);

    entry(u"task"_s, t->id(), u"just now"_s, 0);
    settle();
    EXPECT_EQ(shownLabels(), QStringList { u"Edited · just now"_s });

    m_history.setTask(task(u"Other"_s).build());
    EXPECT_FALSE(m_history.isExpanded());
    EXPECT_EQ(m_history.toggleText(), u"Show activity"_s);
    EXPECT_EQ(m_history.toggleAccessibleName(), u"Show activity history"_s);
    EXPECT_EQ(m_history.count(), 0);
}
} // namespace
