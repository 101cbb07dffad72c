// Links within one type (a sample's parent) form trees: a link that would close a loop is
// refused, a loop that a file brings is broken when it opens, and a chain far deeper than the
// call stack is inserted, loaded and deleted whole.
#include "platform/store/sqlitedatabase.h"
#include "platform/uuidtext.h"
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Ids whose order is their number.
QUuid numberedID(uint number)
{
    // The number fills the first field and the rest stay zero, so 11 sorts before 12 and the
    // smallest id of a ring can be read off the numbers in the cases.
    return QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// The number of steps up from the sample to a top-level one; none when the walk finds no top
// within the bound.
std::optional<int> stepsToTop(const Sample &sample, int bound)
{
    // The bound is what ends the walk on a loop. With a bound of 10 eleven samples are tested, so
    // one that lies ten levels down still gives 10, while a ring gives nullopt.
    const Sample *level = &sample;
    for (int steps = 0; steps <= bound; ++steps) {
        if (!level->parentSample())
            return steps;
        level = level->parentSample();
    }
    return std::nullopt;
}
} // namespace

// Builds keeper > moved > a line of c.depth children, then tries to hang moved under the target at
// the end of that line. A refusal must leave both sides of the old link in place: the parent of
// moved and the children of keeper.
TEST_F(StoreFixture, ALinkThatWouldCloseALoopIsRefusedAndTheSampleKeepsItsParent)
{
    struct Case {
        const char *name;
        bool inserted;
        int depth; // how far below the moved sample its new parent lies; 0 is the sample itself
        bool closesLoop;
    };
    const Case cases[] = {
        { "itself", true, 0, true },
        { "its child", true, 1, true },
        { "three levels down", true, 3, true },
        { "two levels down, nothing inserted", false, 2, true },
        { "a sample beside it", true, -1, false },
    };
    ModelContext &context = open();
    // Samples that no context takes over stay owned by the test until it ends.
    std::vector<std::unique_ptr<Sample>> uninserted;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *keeper = new Sample(u"keeper"_s);
        auto *moved = new Sample(u"moved"_s);
        moved->setParentSample(keeper);
        Sample *target = moved;
        for (int level = 0; level < c.depth; ++level) {
            auto *child = new Sample(u"below"_s);
            child->setParentSample(target);
            target = child;
        }
        // A depth of -1 skips the loop above and puts the target beside moved, the one case where
        // the move is legal.
        if (c.depth < 0)
            (target = new Sample(u"beside"_s))->setParentSample(keeper);
        if (c.inserted) {
            context.insert(keeper);
        } else {
            // Collects target, moved and keeper by walking up, before the move is tried: were the
            // loop accepted, this walk would not end.
            for (Sample *sample = target; sample; sample = sample->parentSample())
                uninserted.emplace_back(sample);
        }

        moved->setParentSample(target);

        EXPECT_EQ(moved->parentSample(), c.closesLoop ? keeper : target);
        EXPECT_EQ(keeper->children().contains(moved), c.closesLoop);
        // A refused move leaves keeper > moved, one step; the accepted one gives keeper > beside >
        // moved, two steps.
        EXPECT_EQ(stepsToTop(*moved, 10), c.closesLoop ? 1 : 2);
        // Asks whether a top was found at all, not whether the count is above zero; a loop would
        // use up the bound.
        EXPECT_TRUE(stepsToTop(*target, 10));
    }
}

// The setter refuses loops, so the samples are saved without parents and the links are then
// written by SQL while no context is open. On opening, the smallest id of a ring loses its parent
// and the other links stay.
TEST_F(StoreFixture, LoopsThatAFileBringsAreBrokenAtTheirSmallestIDWhenItOpens)
{
    using Links = QList<std::pair<uint, std::optional<uint>>>; // sample number, parent number
    struct Case {
        const char *name;
        Links inFile;
        Links afterOpen;
    };
    // In the ring of three, 21 hangs under 23, 23 under 22 and 22 under 21. Cutting above 21
    // leaves 21 > 22 > 23. No number occurs in two cases, so one file can hold them all.
    const Case cases[] = {
        { "a sample that is its own parent", { { 1, 1 } }, { { 1, std::nullopt } } },
        { "two under each other", { { 12, 11 }, { 11, 12 } }, { { 11, std::nullopt }, { 12, 11 } } },
        { "a ring of three", { { 21, 23 }, { 23, 22 }, { 22, 21 } }, { { 21, std::nullopt }, { 23, 22 }, { 22, 21 } } },
        { "a ring whose smallest id is not where the walk enters",
          { { 33, 31 }, { 31, 32 }, { 32, 33 } },
          { { 31, std::nullopt }, { 33, 31 }, { 32, 33 } } },
        { "a branch hanging from a ring",
          { { 41, 42 }, { 42, 41 }, { 43, 42 } },
          { { 41, std::nullopt }, { 42, 41 }, { 43, 42 } } },
        { "a chain without a loop",
          { { 51, std::nullopt }, { 52, 51 }, { 53, 52 } },
          { { 51, std::nullopt }, { 52, 51 }, { 53, 52 } } },
    };
    ModelContext &context = open();
    for (const Case &c : cases) {
        for (const auto &[number, parent] : c.inFile)
            context.insert(new Sample(QString::number(number)))->setId(numberedID(number));
    }
    ASSERT_TRUE(context.save().isOk());
    close();
    {
        auto db = SqliteDatabase::open(storePath()).takeValue();
        ASSERT_TRUE(db);
        for (const Case &c : cases) {
            for (const auto &[number, parent] : c.inFile) {
                // parent_key holds the row key of the parent, not its id, so the key is looked up
                // by id. The rows must be saved before this.
                const QString parentKey = parent
                    ? u"(SELECT pk FROM Sample WHERE id = '"_s + UuidText::format(numberedID(*parent)) + u"')"_s
                    : u"NULL"_s;
                QString error;
                ASSERT_TRUE(db->execute(u"UPDATE Sample SET parent_key = "_s + parentKey + u" WHERE id = '"_s
                                            + UuidText::format(numberedID(number)) + u'\'',
                                        &error))
                    << error.toStdString();
            }
        }
    }

    // The repair is saved: the second opening finds what the first left.
    for (const bool again : { false, true }) {
        SCOPED_TRACE(again ? "second opening" : "first opening");
        ModelContext &opened = again ? reopen() : open();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            for (const auto &[number, parent] : c.afterOpen) {
                SCOPED_TRACE(number);
                const Sample *sample = opened.find<Sample>(numberedID(number));
                ASSERT_NE(sample, nullptr);
                // Compares ids wrapped in optionals, so that a missing parent on both sides counts
                // as equal.
                EXPECT_EQ(sample->parentSample() ? std::optional(sample->parentSample()->id()) : std::nullopt,
                          parent ? std::optional(numberedID(*parent)) : std::nullopt);
            }
        }
    }
}

// Each new sample hangs under the last, which makes one line of 100,001 samples with the root.
// Code that went down it by recursion would need a stack frame or more for each level.
TEST_F(StoreFixture, AChainFarDeeperThanTheCallStackIsInsertedLoadedAndDeletedWhole)
{
    constexpr int depth = 100000;
    ModelContext &context = open();
    auto *root = new Sample(u"root"_s);
    Sample *level = root;
    for (int i = 0; i < depth; ++i) {
        auto *child = new Sample(u"level"_s);
        child->setParentSample(level);
        level = child;
    }
    // Kept as ids because the samples are looked up anew in the reopened context.
    const QUuid rootID = root->id();
    const QUuid deepestID = level->id();

    context.insert(root);
    // Only the root was handed over, so the count shows that its descendants came along. A failed
    // count gives -1, which matches neither this number nor the 0 at the end.
    ASSERT_EQ(context.fetchCount<Sample>().valueOr(-1), depth + 1);

    ModelContext &reopened = reopen();
    ASSERT_EQ(reopened.fetchCount<Sample>().valueOr(-1), depth + 1);
    // A bound equal to the depth is just enough, since the walk tests one sample more than the
    // bound.
    EXPECT_EQ(stepsToTop(*reopened.find<Sample>(deepestID), depth), depth);
    reopened.remove(reopened.find<Sample>(rootID));
    EXPECT_EQ(reopened.fetchCount<Sample>().valueOr(-1), 0);
}
