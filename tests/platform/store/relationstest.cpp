/*
 * Checks that the two sides of a relation agree at all times: setting one side updates the other
 * at once, for inserted and uninserted records alike. It also covers what follows from a link,
 * namely insertion spreading to related records and deletion that either cascades or just unlinks.
 * Most tests then reopen the store to see that links, their order and their removal reached the
 * file. The last one works without a context and covers a record destroyed while still linked.
 */
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

using namespace Qt::StringLiterals;

TEST_F(StoreFixture, BothSidesOfAToManyPairStayInStep)
{
    ModelContext &context = open();
    auto *inbox = context.insert(new SampleFolder(u"inbox"_s));
    auto *work = context.insert(new SampleFolder(u"work"_s));
    auto *sample = context.insert(new Sample(u"s"_s));

    sample->setFolder(inbox);
    EXPECT_EQ(inbox->samples(), QList<Sample *> { sample });
    // The sample is moved without leaving the inbox first, so the old folder has to drop it by
    // itself.
    sample->setFolder(work);
    EXPECT_TRUE(inbox->samples().isEmpty());
    EXPECT_EQ(work->samples(), QList<Sample *> { sample });
    sample->setFolder(nullptr);
    EXPECT_TRUE(work->samples().isEmpty());
}

TEST_F(StoreFixture, UninsertedRecordsKeepRelationsAndAreInsertedWithTheirNeighbour)
{
    ModelContext &context = open();
    auto *parent = new Sample(u"parent"_s);
    auto *child = new Sample(u"child"_s);
    auto *label = new SampleLabel(u"l"_s);
    // None of the three records is in a context yet, and still both sides of each link can be
    // read.
    child->setParentSample(parent);
    child->addLabel(label);
    EXPECT_EQ(parent->children(), QList<Sample *> { child });
    EXPECT_EQ(label->samples(), QList<PersistentModel *> { child });

    // Only the parent is passed in. The child follows through the parent's link and the label
    // through the child's, two steps away.
    context.insert(parent);
    EXPECT_TRUE(child->isInserted());
    EXPECT_TRUE(label->isInserted());
    EXPECT_EQ(context.fetchCount<Sample>().takeValue(), 2);

    // Relating a new record to an inserted one does not insert it; only insert() does.
    auto *late = new Sample(u"late"_s);
    late->setParentSample(parent);
    EXPECT_FALSE(late->isInserted());
    context.insert(late);
    // A failed count reads as -1, which can never match.
    EXPECT_EQ(context.fetchCount<Sample>().valueOr(-1), 3);
}

TEST_F(StoreFixture, CascadeReachesEveryDepthAndNullifyLeavesTheOtherSide)
{
    ModelContext &context = open();
    auto *folder = context.insert(new SampleFolder(u"f"_s));
    auto *label = context.insert(new SampleLabel(u"l"_s));
    auto *root = context.insert(new Sample(u"root"_s));
    root->setFolder(folder);
    Sample *level = root;
    // Builds a chain, not five siblings: each child hangs from the one before it, and each carries
    // the label.
    for (int depth = 0; depth < 5; ++depth) {
        auto *child = context.insert(new Sample(u"child"_s));
        child->setParentSample(level);
        child->addLabel(label);
        level = child;
    }
    auto *bystander = context.insert(new Sample(u"bystander"_s));
    bystander->addLabel(label);
    ASSERT_TRUE(context.save().isOk());

    // Of seven samples six go, the root and its five descendants, and only the bystander is left.
    context.remove(root);
    EXPECT_EQ(context.fetchCount<Sample>().takeValue(), 1);
    // The label is not deleted with the samples; it just loses the five links to them.
    EXPECT_EQ(label->samples(), QList<PersistentModel *> { bystander });
    EXPECT_TRUE(folder->samples().isEmpty());

    ModelContext &reopened = reopen();
    EXPECT_EQ(reopened.fetchCount<Sample>().takeValue(), 1);
    ASSERT_EQ(reopened.fetchCount<SampleLabel>().takeValue(), 1);
    // The stored links have to be gone as well, or the reloaded label would list more than the
    // bystander.
    EXPECT_EQ(reopened.fetch<SampleLabel>().takeValue().constFirst()->samples().size(), 1);
}

TEST_F(StoreFixture, DeletingTheToManySideCascadesOrNullifiesAsDeclared)
{
    ModelContext &context = open();
    auto *folder = context.insert(new SampleFolder(u"f"_s));
    auto *label = context.insert(new SampleLabel(u"l"_s));
    auto *a = context.insert(new Sample(u"a"_s));
    auto *b = context.insert(new Sample(u"b"_s));
    // Only a is in the folder and only b has the label, so each removal below affects a different
    // sample.
    a->setFolder(folder);
    b->addLabel(label);
    ASSERT_TRUE(context.save().isOk());

    context.remove(label); // nullify: the sample stays, without the label
    EXPECT_FALSE(b->isDeleted());
    EXPECT_TRUE(b->labels().isEmpty());
    context.remove(folder); // cascade: its sample goes
    EXPECT_TRUE(a->isDeleted());

    ModelContext &reopened = reopen();
    // The one left is b. Asserting the count first keeps constFirst() off an empty list.
    ASSERT_EQ(reopened.fetchCount<Sample>().takeValue(), 1);
    EXPECT_TRUE(reopened.fetch<Sample>().takeValue().constFirst()->labels().isEmpty());
}

TEST_F(StoreFixture, ManyToManyKeepsInsertionOrderThroughSaveAndReopen)
{
    ModelContext &context = open();
    auto *sample = context.insert(new Sample(u"s"_s));
    // Deliberately not alphabetical, so labels that came back sorted by name would be noticed.
    QStringList names { u"c"_s, u"a"_s, u"b"_s };
    for (const QString &name : names)
        sample->addLabel(context.insert(new SampleLabel(name)));
    ASSERT_FALSE(sample->labels().isEmpty());
    sample->addLabel(sample->labels().constFirst()); // already there: no duplicate link
    auto *other = context.insert(new Sample(u"t"_s));
    for (PersistentModel *label : sample->labels())
        other->addLabel(label);
    // Position 1 of c, a, b is a, which leaves c, b for the second sample. The first sample keeps
    // its three.
    other->removeLabel(other->labels().at(1));
    const QUuid sampleID = sample->id();
    const QUuid otherID = other->id();

    ModelContext &reopened = reopen();
    auto nameList = [](const QList<PersistentModel *> &labels) {
        QStringList result;
        // The relation hands out base-class pointers. The cast holds because nothing but
        // SampleLabel objects is added in this test.
        for (PersistentModel *label : labels)
            result.append(static_cast<SampleLabel *>(label)->name());
        return result;
    };
    EXPECT_EQ(nameList(reopened.find<Sample>(sampleID)->labels()), names);
    EXPECT_EQ(nameList(reopened.find<Sample>(otherID)->labels()), (QStringList { u"c"_s, u"b"_s }));
    ASSERT_FALSE(reopened.find<Sample>(sampleID)->labels().isEmpty());
    const SampleLabel *c = static_cast<SampleLabel *>(reopened.find<Sample>(sampleID)->labels().constFirst());
    // The label c is still on both samples, so its side of the relation has to be restored from
    // the file too.
    EXPECT_EQ(c->samples().size(), 2);
}

TEST_F(StoreFixture, ToOneLinksAndTreesSurviveReopen)
{
    ModelContext &context = open();
    auto *folder = context.insert(new SampleFolder(u"f"_s));
    auto *root = context.insert(new Sample(u"root"_s));
    root->setFolder(folder);
    // The order in which the children are attached is the order expected after reopening.
    for (const QString &name : { u"x"_s, u"y"_s, u"z"_s })
        context.insert(new Sample(name))->setParentSample(root);
    const QUuid rootID = root->id();

    ModelContext &reopened = reopen();
    const Sample *loaded = reopened.find<Sample>(rootID);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->folder(), nullptr);
    EXPECT_EQ(loaded->folder()->name(), u"f"_s);
    QStringList children;
    for (const Sample *child : loaded->children())
        children.append(child->text());
    EXPECT_EQ(children, (QStringList { u"x"_s, u"y"_s, u"z"_s }));
    ASSERT_FALSE(loaded->children().isEmpty());
    // Compares pointers: the child has to lead back to the very object that find() returned, not
    // to a second copy of it.
    EXPECT_EQ(loaded->children().constFirst()->parentSample(), loaded);
}

TEST(RelationsTest, UninsertedRecordLeavesItsNeighboursWhenDestroyed)
{
    auto parent = std::make_unique<Sample>(u"parent"_s);
    {
        // Lives on the stack so that it is destroyed at the end of this block, while its parent
        // goes on.
        Sample child(u"child"_s);
        child.setParentSample(parent.get());
        EXPECT_EQ(parent->children().size(), 1);
    }
    // If the link stayed, the parent would hold a pointer to a destroyed record.
    EXPECT_TRUE(parent->children().isEmpty());
}
