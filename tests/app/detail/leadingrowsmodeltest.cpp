/*
 * Exercises a proxy that reveals a 70-row source in pages of 30, either when showMore is called or
 * as the manual timers are advanced. Once all rows are shown it passes on later insertions
 * directly, while a reset of the source takes it back to one page.
 */
#include "app/detail/leadingrowsmodel.h"

#include "tests/support/manualtimers.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QStringList numbered(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QString::number(i));
    return rows;
}

class LeadingRowsModelTest : public ::testing::Test {
protected:
    LeadingRowsModelTest()
    {
        m_model.setPageSize(30);
        m_model.setSourceModel(&m_source);
    }

    QStringListModel m_source { numbered(70) };
    ManualTimers m_timers;
    // Members are built in this order: the model needs the timers, and the tester needs the model.
    // The tester therefore already watches when the constructor body sets the source.
    LeadingRowsModel m_model { m_timers };
    QAbstractItemModelTester m_tester { &m_model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(LeadingRowsModelTest, ShowsAPageAtOnceAndAnotherEachStepInOrder)
{
    EXPECT_EQ(m_model.rowCount(), 30);
    m_model.showMore();
    EXPECT_EQ(m_model.rowCount(), 60);
    m_model.showMore();
    // The last step takes the 10 rows that remain, not a full page.
    EXPECT_EQ(m_model.rowCount(), 70);
    EXPECT_TRUE(m_model.isComplete());
    EXPECT_EQ(m_model.index(69, 0).data().toString(), u"69"_s);
}

TEST_F(LeadingRowsModelTest, GrowsAPageEachFrameUntilEveryRowIsShown)
{
    using namespace std::chrono_literals;
    // Growth comes at the 16th millisecond, not before.
    m_timers.advance(15ms);
    EXPECT_EQ(m_model.rowCount(), 30);
    m_timers.advance(1ms);
    EXPECT_EQ(m_model.rowCount(), 60);
    m_timers.advance(16ms);
    EXPECT_TRUE(m_model.isComplete());
    EXPECT_EQ(m_model.rowCount(), 70);
}

TEST_F(LeadingRowsModelTest, OnceCompleteFollowsTheSourceAndARestartShowsOnePage)
{
    m_model.showMore();
    m_model.showMore();
    ASSERT_TRUE(m_model.isComplete());

    ASSERT_TRUE(m_source.insertRows(70, 5));
    EXPECT_EQ(m_model.rowCount(), 75);

    // Replacing the whole list resets the source, so completeness is lost even though 75 rows were
    // showing.
    m_source.setStringList(numbered(200));
    EXPECT_FALSE(m_model.isComplete());
    EXPECT_EQ(m_model.rowCount(), 30);
    EXPECT_EQ(m_model.index(0, 0).data().toString(), u"0"_s);
}
} // namespace
