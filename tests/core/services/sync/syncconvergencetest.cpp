#include "syncsimulation.h"

#include <gtest/gtest.h>

// Three installations of one account edit, go offline and sync in an order each seed decides;
// once they have synced until nothing moves, their stores hold the same records.
class SyncConvergenceTest : public ::testing::TestWithParam<quint32> { };

TEST_P(SyncConvergenceTest, InstallationsSharingADemoCloudConverge)
{
    SyncSimulation simulation(GetParam());
    simulation.run(150);
    simulation.settle();
    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, SyncConvergenceTest, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));
