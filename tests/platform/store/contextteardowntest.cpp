#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// How many times each object was destroyed, counted from its destroyed() signal.
class DestructionCounts {
public:
    void follow(QObject *object)
    {
        m_counts.insert(object, 0);
        QObject::connect(object, &QObject::destroyed, &m_receiver, [this](QObject *gone) { ++m_counts[gone]; });
    }
    [[nodiscard]] int of(const QObject *object) const { return m_counts.value(object, -1); }
    [[nodiscard]] QList<const QObject *> followed() const { return m_counts.keys(); }

private:
    QHash<const QObject *, int> m_counts;
    QObject m_receiver;
};
} // namespace

// A context that goes away takes its records with it, loaded and inserted, linked every way among
// themselves, to records of no context and to records of another. Each record is destroyed once,
// and no record that stays behind points at one that went.
TEST_F(StoreFixture, ClosingLeavesNoRecordOutsidePointingInAndDestroysEachRecordOnce)
{
    {
        ModelContext &context = open();
        auto *folder = context.insert(new SampleFolder(u"loaded folder"_s));
        auto *label = context.insert(new SampleLabel(u"loaded label"_s));
        auto *parent = context.insert(new Sample(u"loaded parent"_s));
        auto *child = context.insert(new Sample(u"loaded child"_s));
        child->setParentSample(parent);
        child->setFolder(folder);
        child->addLabel(label);
    }
    ModelContext &context = reopen();
    const QList<SampleFolder *> folders = context.fetch<SampleFolder>().takeValue();
    const QList<SampleLabel *> labels = context.fetch<SampleLabel>().takeValue();
    const QList<Sample *> samples = context.fetch<Sample>().takeValue();
    ASSERT_FALSE(folders.isEmpty());
    ASSERT_FALSE(labels.isEmpty());
    ASSERT_FALSE(samples.isEmpty());
    auto *folder = folders.constFirst();
    auto *label = labels.constFirst();
    auto *parent = samples.constFirst();
    auto *inserted = context.insert(new Sample(u"inserted"_s));
    inserted->setParentSample(parent);
    inserted->addLabel(label);
    auto *removed = context.insert(new Sample(u"removed"_s));
    removed->setFolder(folder);
    context.remove(removed);

    // Records the context does not own, linked to its records from either side.
    auto holdsFolder = std::make_unique<Sample>(u"holds the folder"_s);
    holdsFolder->setFolder(folder);
    auto holdsLabel = std::make_unique<Sample>(u"holds the label"_s);
    holdsLabel->addLabel(label);
    auto adoptedParent = std::make_unique<Sample>(u"parent of an inserted sample"_s);
    inserted->setParentSample(adoptedParent.get());
    auto labelOfInserted = std::make_unique<SampleLabel>(u"label of an inserted sample"_s);
    inserted->addLabel(labelOfInserted.get());
    auto folderOfInserted = std::make_unique<SampleFolder>(u"folder of an inserted sample"_s);
    inserted->setFolder(folderOfInserted.get());
    // One linked from outside and inserted later, one linked and destroyed before the close.
    auto *joinedLater = new Sample(u"joined later"_s);
    joinedLater->setFolder(folder);
    context.insert(joinedLater);
    {
        Sample goneEarly(u"gone early"_s);
        goneEarly.setFolder(folder);
    }
    // Records of another store, linked to records of this one after and before they went in there.
    const QList<Sample *> folderSamples = folder->samples();
    const QList<PersistentModel *> labelSamples = label->samples();
    auto other = ModelContainer::inMemory(sampleSchema()).takeValue();
    other->mainContext().insert(new Sample(u"other store"_s))->addLabel(label);
    auto *movedIn = new Sample(u"moved into the other store"_s);
    movedIn->setFolder(folder);
    other->mainContext().insert(movedIn);
    other.reset();
    EXPECT_EQ(folder->samples(), folderSamples);
    EXPECT_EQ(label->samples(), labelSamples);

    DestructionCounts counts;
    for (const EntityType *type : context.schema().types()) {
        for (PersistentModel *record : context.records(*type))
            counts.follow(record);
    }
    counts.follow(removed);
    counts.follow(holdsFolder.get());
    close();

    for (const QObject *record : counts.followed()) {
        SCOPED_TRACE(record == holdsFolder.get() ? "outside" : "inside");
        EXPECT_EQ(counts.of(record), record == holdsFolder.get() ? 0 : 1);
    }
    EXPECT_EQ(holdsFolder->folder(), nullptr);
    EXPECT_TRUE(holdsLabel->labels().isEmpty());
    EXPECT_TRUE(adoptedParent->children().isEmpty());
    EXPECT_TRUE(labelOfInserted->samples().isEmpty());
    EXPECT_TRUE(folderOfInserted->samples().isEmpty());
    // What stays behind still links and goes on its own.
    holdsFolder->setParentSample(adoptedParent.get());
    EXPECT_EQ(adoptedParent->children(), QList<Sample *> { holdsFolder.get() });
}

// Quitting closes the store for exit: what was pending is saved, the file is closed whole (its log
// merged in, its lock released), and the records are left to the process exit. None is destroyed,
// so whatever still points at one, inside the store or outside, reads it and lets go of it safely.
TEST_F(StoreFixture, ClosingForExitLeavesTheFileClosedAndCompleteAndEveryRecordAlive)
{
    ModelContext &context = open();
    auto *folder = context.insert(new SampleFolder(u"folder"_s));
    auto *saved = context.insert(new Sample(u"saved"_s));
    saved->setFolder(folder);
    ASSERT_TRUE(context.save().isOk());
    saved->setSmall(7);
    auto *pending = context.insert(new Sample(u"pending"_s));
    pending->setParentSample(saved);
    auto holdsFolder = std::make_unique<Sample>(u"outside"_s);
    holdsFolder->setFolder(folder);
    DestructionCounts counts;
    for (QObject *record : std::initializer_list<QObject *> { &context, folder, saved, pending })
        counts.follow(record);

    ASSERT_TRUE(m_container->closeForExit().isOk());
    EXPECT_FALSE(QFile::exists(storePath() + u"-wal"_s));
    // Closed for good: a later edit stays unsaved.
    pending->setText(u"after the close"_s);
    EXPECT_FALSE(context.save().isOk());
    EXPECT_TRUE(context.hasChanges());

    {
        auto reopened = ModelContainer::open(sampleSchema(), storePath());
        ASSERT_TRUE(reopened.isOk()) << reopened.error().toStdString();
        ModelContext &other = reopened.value()->mainContext();
        const Sample *savedAgain = other.find<Sample>(saved->id());
        const Sample *pendingAgain = other.find<Sample>(pending->id());
        ASSERT_NE(savedAgain, nullptr);
        ASSERT_NE(pendingAgain, nullptr);
        EXPECT_EQ(savedAgain->small(), 7);
        EXPECT_EQ(pendingAgain->text(), u"pending"_s);
        EXPECT_EQ(pendingAgain->parentSample(), savedAgain);
    }

    close();
    for (const QObject *object : counts.followed())
        EXPECT_EQ(counts.of(object), 0);
    EXPECT_EQ(pending->parentSample(), saved);
    EXPECT_EQ(folder->samples(), (QList<Sample *> { saved, holdsFolder.get() }));
    holdsFolder.reset();
    EXPECT_EQ(folder->samples(), QList<Sample *> { saved });
}
