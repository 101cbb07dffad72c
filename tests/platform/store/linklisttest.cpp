// A to-many side's slot against a plain list: appends past each growth of the block, removals of
// members that appear once, twice or not at all, and taking the members, keep the order the
// members were added in; a side of one member holds it in its slot, an emptied side nothing.
#include "platform/store/linklist.h"

#include "tests/platform/store/samplerecords.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {
QList<PersistentModel *> listOf(const LinkList::Slot &list)
{
    const std::span<PersistentModel *const> members = LinkList::members(list);
    return QList<PersistentModel *>(members.begin(), members.end());
}
} // namespace

TEST(LinkListTest, KeepsTheMembersOfAPlainListThroughAppendsAndRemovals)
{
    std::mt19937 random(42);
    std::vector<std::unique_ptr<Sample>> samples;
    samples.reserve(12);
    for (int i = 0; i < 12; ++i)
        samples.push_back(std::make_unique<Sample>());
    LinkList::Slot list = nullptr;
    QList<PersistentModel *> model;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        PersistentModel *sample = samples[random() % samples.size()].get();
        // More appends than removals, so that the list grows through several blocks and back.
        if (random() % 3 != 0 || step > 2000) {
            LinkList::append(list, sample);
            model.append(sample);
        } else {
            LinkList::removeAll(list, sample);
            model.removeAll(sample);
        }
        ASSERT_EQ(listOf(list), model);
        ASSERT_EQ(list == nullptr, model.isEmpty());
        // One member is the slot itself, with no block to free.
        if (model.size() == 1) {
            ASSERT_EQ(list, model.constFirst());
        }
    }
    EXPECT_GT(model.size(), 500);
    EXPECT_EQ(LinkList::take(list), model);
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(LinkList::members(list).empty());
}

TEST(LinkListTest, ASideLeftWithOneMemberOrNoneKeepsNoBlockAndFreeingEmptiesIt)
{
    Sample first;
    Sample second;
    LinkList::Slot list = nullptr;
    LinkList::removeAll(list, &first); // nothing to remove from
    EXPECT_EQ(list, nullptr);

    LinkList::append(list, &first);
    LinkList::append(list, &first);
    LinkList::removeAll(list, &second);
    EXPECT_EQ(listOf(list), (QList<PersistentModel *> { &first, &first }));
    LinkList::removeAll(list, &first);
    EXPECT_EQ(list, nullptr);

    LinkList::append(list, &first);
    LinkList::append(list, &second);
    LinkList::removeAll(list, &first);
    EXPECT_EQ(list, &second); // back in the slot, the block freed
    EXPECT_EQ(listOf(list), QList<PersistentModel *> { &second });
    LinkList::removeAll(list, &first);
    EXPECT_EQ(list, &second);
    LinkList::removeAll(list, &second);
    EXPECT_EQ(list, nullptr);

    LinkList::append(list, &second);
    LinkList::append(list, &first);
    // The analyser takes the slot for the block it marks.
    LinkList::free(list); // NOLINT(clang-analyzer-unix.Malloc)
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(LinkList::take(list).isEmpty());
}
