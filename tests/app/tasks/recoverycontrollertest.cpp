/*
 * Checks which tasks the recovery list takes as rows, in what order, and what each row shows after
 * a decision or a removal. Every test builds tasks, lets the store settle, calls start() to fill
 * the rows and then reads the roles back through the model. A model tester stays attached
 * throughout and aborts the run if the model breaks its change signals.
 */
#include "app/tasks/recoverycontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/support/datehelpers.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class RecoveryControllerTest : public TaskViewsFixture {
protected:
    [[nodiscard]] QStringList column(RecoveryController::Role role) const
    {
        QStringList values;
        for (int row = 0; row < m_recovery.rowCount(); ++row)
            values.append(m_recovery.index(row).data(role).toString());
        return values;
    }

    // Declared before the tester, which takes its address, and so also destroyed after it.
    RecoveryController m_recovery { context(), m_settings };
    QAbstractItemModelTester m_tester { &m_recovery, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(RecoveryControllerTest, RowsAreTheTasksDueByTodayUntilDeletedAndADecisionShowsItsOutcome)
{
    // Built out of due order: the expected rows run from two days ago over yesterday to today, the
    // empty title reads "Untitled", and the task due in three days is left out.
    task(u"today"_s).due(day(0, 9)).build();
    TaskItem *late = task(u"late"_s).due(day(-2)).build();
    task(QString()).due(day(-1)).build();
    task(u"later"_s).due(day(3)).build();
    settle();

    m_recovery.start();
    EXPECT_EQ(column(RecoveryController::TitleRole), (QStringList { u"late"_s, u"Untitled"_s, u"today"_s }));
    EXPECT_EQ(column(RecoveryController::OutcomeRole), (QStringList { QString(), QString(), QString() }));
    EXPECT_EQ(m_recovery.progressLine(), RecoveryReview::progressLine(0, 3));

    const QVariantList entries = m_recovery.choices(2);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_FALSE(entries.first().value<MenuChoice>().label.isEmpty());
    // Row 2 is "today", the last of the three rows.
    m_recovery.decide(2, 0);
    settle();
    EXPECT_FALSE(column(RecoveryController::OutcomeRole).at(2).isEmpty());
    EXPECT_EQ(m_recovery.progressLine(), RecoveryReview::progressLine(1, 3));

    context().remove(late);
    settle();
    EXPECT_EQ(m_recovery.count(), 2);
    EXPECT_EQ(column(RecoveryController::TitleRole).constFirst(), u"Untitled"_s);

    // A new showing forgets the decisions of the last.
    m_recovery.start();
    // With no rows the two empty lists below would compare equal and prove nothing.
    ASSERT_GT(m_recovery.count(), 0);
    EXPECT_EQ(column(RecoveryController::OutcomeRole), QStringList(m_recovery.count(), QString()));
    EXPECT_EQ(m_recovery.progressLine(), RecoveryReview::progressLine(0, m_recovery.count()));
}

// The sheet wrote "9 Mar 2026" where the task's row writes "Mon, Mar 9".
TEST_F(RecoveryControllerTest, ARowsDateReadsAsTheTasksRowInTheListWritesIt)
{
    task(u"late"_s).due(day(-2)).build();
    task(u"timed"_s).due(day(-3, 17), true).build();
    settle();

    m_recovery.start();
    const QStringList details = column(RecoveryController::DetailRole);
    ASSERT_EQ(details.size(), 2);
    for (int row = 0; row < 2; ++row) {
        const auto *task = qobject_cast<const TaskItem *>(m_recovery.records().at(row));
        ASSERT_NE(task, nullptr);
        EXPECT_TRUE(details.at(row).startsWith(DateHelpers::taskDueLabel(*task->dueDate(), task->hasDueTime())))
            << details.at(row).toStdString();
    }
    // The loop compares against the same label function, so these literals pin the wording itself.
    // The timed task is built second but is due a day earlier, hence row 0.
    EXPECT_TRUE(details.at(0).startsWith(u"Sun, Mar 8, 5:00"_s)) << details.at(0).toStdString();
    EXPECT_TRUE(details.at(1).startsWith(u"Mon, Mar 9"_s)) << details.at(1).toStdString();
}
} // namespace
