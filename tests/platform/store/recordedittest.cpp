/*
 * Checks that a RecordEdit holds back the changed signal of its record while it lives and lets out
 * a single one when its scope ends, provided something changed. Change sets are a separate path:
 * the context still publishes them from the event loop, with each changed field named. Edits may
 * nest, on the same record or on others, and each record is announced when the last edit holding
 * it ends.
 */
#include "platform/store/recordedit.h"

#include "platform/store/modelchanges.h"
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

TEST_F(StoreFixture, AnEditOfSeveralFieldsIsAnnouncedOnceWhenItEnds)
{
    ModelContext &context = open();
    auto *sample = context.insert(new Sample(u"a"_s));
    // Publishes the insert beforehand. Otherwise the sample would count as inserted in the set
    // below and updated() would have nothing to show.
    QCoreApplication::processEvents();
    QSignalSpy changed(sample, &PersistentModel::changed);
    QSignalSpy published(&context, &ModelContext::changesPublished);
    {
        // The edit needs a name: an unnamed temporary would end with this statement and hold
        // nothing back.
        const RecordEdit edit(*sample);
        sample->setText(u"b"_s);
        sample->setSmall(3);
        sample->setFlag(true);
        EXPECT_TRUE(changed.isEmpty());
    }
    EXPECT_EQ(changed.count(), 1);
    // The change set still names every field that changed.
    QCoreApplication::processEvents();
    ASSERT_EQ(published.count(), 1);
    // The spy keeps arguments as QVariants: the first constFirst() picks the emission, the second
    // its only argument.
    const auto changes = published.constFirst().constFirst().value<ModelChanges>();
    ASSERT_EQ(changes.updated(Sample::staticEntityType()).size(), 1);
    const ChangedProperties &properties = changes.updated(Sample::staticEntityType()).constFirst().properties;
    EXPECT_TRUE(properties.contains("text") && properties.contains("small") && properties.contains("flag"));

    // Outside an edit each setter announces itself again.
    sample->setSmall(4);
    sample->setText(u"c"_s);
    // One signal from the finished edit plus one for each of the two setters.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(StoreFixture, AnEditThatChangesNothingAnnouncesNothing)
{
    ModelContext &context = open();
    auto *sample = context.insert(new Sample(u"a"_s));
    // Makes 2 the current value before the spy listens, so that setting it again inside the edit
    // is no change.
    sample->setSmall(2);
    QSignalSpy changed(sample, &PersistentModel::changed);
    {
        const RecordEdit edit(*sample);
        sample->setText(u"a"_s);
        sample->setSmall(2);
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(StoreFixture, NestedEditsAnnounceEachRecordOnceAsItsOutermostEditEnds)
{
    ModelContext &context = open();
    auto *outer = context.insert(new Sample(u"outer"_s));
    auto *other = context.insert(new Sample(u"other"_s));
    auto *bystander = context.insert(new Sample(u"bystander"_s));
    QSignalSpy outerChanged(outer, &PersistentModel::changed);
    QSignalSpy otherChanged(other, &PersistentModel::changed);
    QSignalSpy bystanderChanged(bystander, &PersistentModel::changed);
    {
        const RecordEdit edit(*outer);
        outer->setSmall(1);
        {
            // A second edit on a record that is already held; its end must not announce anything
            // while the first one lives.
            const RecordEdit again(*outer);
            const RecordEdit otherEdit(*other);
            outer->setText(u"changed"_s);
            other->setSmall(7);
            other->setFlag(true);
        }
        EXPECT_TRUE(outerChanged.isEmpty()); // the outer edit still holds it
        // The only edit on this record has ended, and its two changes make one signal.
        EXPECT_EQ(otherChanged.count(), 1);
        // A record no edit holds announces each change at once.
        bystander->setSmall(9);
        EXPECT_EQ(bystanderChanged.count(), 1);
    }
    // The changes from both levels, small and text, come out as a single signal.
    EXPECT_EQ(outerChanged.count(), 1);
    EXPECT_EQ(otherChanged.count(), 1);
    EXPECT_EQ(bystanderChanged.count(), 1);
}
