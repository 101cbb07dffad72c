#include "core/services/sidebar/keptsharetable.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {
// Stand-ins for tasks: the table only compares and hashes their addresses.
class KeptShareTableTest : public ::testing::Test {
protected:
    [[nodiscard]] const TaskItem *taskAt(size_t index) const
    {
        return reinterpret_cast<const TaskItem *>(&m_storage[index]);
    }

    // Every task the reference holds is found with its share, and no other.
    void expectSameAs(KeptShareTable &table, const std::map<const TaskItem *, quint32> &reference) const
    {
        for (size_t i = 0; i < m_storage.size(); ++i) {
            const auto expected = reference.find(taskAt(i));
            const KeptShare *found = table.find(taskAt(i));
            ASSERT_EQ(found != nullptr, expected != reference.end()) << "task " << i;
            if (found) {
                EXPECT_EQ(found->at, expected->second) << "task " << i;
            }
        }
        size_t visited = 0;
        table.forEach([&visited, &reference](const TaskItem *task, const KeptShare &share) {
            ++visited;
            const auto expected = reference.find(task);
            ASSERT_NE(expected, reference.end());
            EXPECT_EQ(share.at, expected->second);
        });
        EXPECT_EQ(visited, reference.size());
    }

    std::vector<std::max_align_t> m_storage = std::vector<std::max_align_t>(600);
};
} // namespace

TEST_F(KeptShareTableTest, InsertsReplacementsAndErasuresInAnyOrderKeepEveryOtherShareFindable)
{
    // Neighbouring addresses crowd a few buckets, so erasing has to move the shares that probed
    // past the erased one.
    KeptShareTable table;
    std::map<const TaskItem *, quint32> reference;
    table.reset(200);
    for (size_t i = 0; i < 200; ++i) {
        table.append(taskAt(i), KeptShare { quint32(i), 1, 0, false });
        reference[taskAt(i)] = quint32(i);
    }
    expectSameAs(table, reference);

    std::mt19937 random(7);
    for (quint32 step = 0; step < 5000; ++step) {
        const TaskItem *task = taskAt(random() % m_storage.size());
        if (random() % 2) {
            table.insert(task, KeptShare { 1000 + step, 1, 0, false });
            reference[task] = 1000 + step;
        } else {
            table.erase(task);
            reference.erase(task);
        }
    }
    expectSameAs(table, reference);

    table.reset(0);
    expectSameAs(table, {});
}
