/*
 * Checks that a ModelContext answers fetch(), fetchCount() and find() from its current records,
 * with unsaved inserts, removals and id changes included, and that the file agrees after reopen().
 * Fetches return a result that may hold an error, which is why the tests unwrap it with
 * takeValue() or valueOr(). Reopening replaces the context, so ids and plain values are carried
 * across it, not record pointers. The last test turns to signals and sets the context's
 * announcement per turn against the record's announcement per change.
 */
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {
// Keeps the order of the fetch, so one comparison checks both which records came back and how they
// were sorted.
QStringList sampleTexts(const QList<Sample *> &samples)
{
    QStringList texts;
    for (const Sample *sample : samples)
        texts.append(sample->text());
    return texts;
}
} // namespace

TEST_F(StoreFixture, UnsavedInsertsAndDeletesAreVisibleToFetches)
{
    ModelContext &context = open();
    auto *a = context.insert(new Sample(u"a"_s));
    context.insert(new Sample(u"b"_s));
    // Nothing has been saved at this point; the answer includes records that exist only in memory.
    EXPECT_EQ(sampleTexts(context.fetch<Sample>().takeValue()), (QStringList { u"a"_s, u"b"_s }));
    context.remove(a);
    EXPECT_EQ(sampleTexts(context.fetch<Sample>().takeValue()), (QStringList { u"b"_s }));
    EXPECT_EQ(context.fetchCount<Sample>().takeValue(), 1);
}

TEST_F(StoreFixture, FetchFiltersSortsStablyAndLimits)
{
    ModelContext &context = open();
    const struct {
        const char16_t *text;
        int small;
    } rows[] = { { u"d", 2 }, { u"a", 1 }, { u"c", 2 }, { u"b", 1 }, { u"e", 3 } };
    for (const auto &row : rows)
        context.insert(new Sample(QString::fromUtf16(row.text)))->setSmall(row.small);

    FetchDescriptor<Sample> descriptor;
    descriptor.predicate = [](const Sample &s) { return s.small() < 3; };
    descriptor.sortBy = { SortDescriptor<Sample>::by(&Sample::small, Qt::DescendingOrder) };
    // The predicate drops e, whose small is 3. Of the rest, d and c have 2 and come first, then a
    // and b with 1; within each pair the insertion order decides.
    EXPECT_EQ(sampleTexts(context.fetch(descriptor).takeValue()), (QStringList { u"d"_s, u"c"_s, u"a"_s, u"b"_s }));
    descriptor.limit = 3;
    EXPECT_EQ(sampleTexts(context.fetch(descriptor).takeValue()), (QStringList { u"d"_s, u"c"_s, u"a"_s }));
    // The count respects the limit as well: four records match, but the answer is 3.
    EXPECT_EQ(context.fetchCount(descriptor).takeValue(), 3);

    // Unsorted fetches keep insertion order, also after reopening.
    ModelContext &reopened = reopen();
    EXPECT_EQ(sampleTexts(reopened.fetch<Sample>().takeValue()),
              (QStringList { u"d"_s, u"a"_s, u"c"_s, u"b"_s, u"e"_s }));
}

TEST_F(StoreFixture, FailedFetchIsReportedOnce)
{
    ModelContext &context = open();
    context.insert(new Sample(u"a"_s));
    // Arms a single failure, which the next fetch uses up; the fetch at the end of the test
    // succeeds again.
    context.failNextFetch(u"busy"_s);
    const auto failed = context.fetch<Sample>();
    ASSERT_FALSE(failed.isOk());
    EXPECT_EQ(failed.error(), u"busy"_s);
    // On a failed result valueOr() gives the fallback, here an empty list, instead of the error.
    EXPECT_TRUE(failed.valueOr({}).isEmpty());
    EXPECT_EQ(context.fetch<Sample>().takeValue().size(), 1);
}

TEST_F(StoreFixture, DeletingTwiceIsHarmlessAndDeletedRecordsStayReadable)
{
    ModelContext &context = open();
    auto *sample = context.insert(new Sample(u"gone"_s));
    const QUuid id = sample->id();
    // Saved first, so that the removal has to take a stored row out of the file and not just
    // cancel a pending insert.
    ASSERT_TRUE(context.save().isOk());
    context.remove(sample);
    // The record is already deleted, so this call has to change nothing.
    context.remove(sample);
    EXPECT_TRUE(sample->isDeleted());
    EXPECT_EQ(sample->text(), u"gone"_s);
    // The old pointer still works, but the id no longer leads to the record.
    EXPECT_EQ(context.find<Sample>(id), nullptr);
    EXPECT_EQ(reopen().fetchCount<Sample>().takeValue(), 0);
}

TEST_F(StoreFixture, FindFollowsIdChangesAndIdsAreWritableBeforeInsert)
{
    ModelContext &context = open();
    auto *sample = new Sample(u"x"_s);
    const QUuid received = QUuid::createUuid();
    // The id is replaced before the insert, so lookups have to use this one and not whatever the
    // record had before.
    sample->setId(received);
    context.insert(sample);
    EXPECT_EQ(context.find<Sample>(received), sample);

    const QUuid renamed = QUuid::createUuid();
    // Changing the id of an inserted record has to move its lookup entry: the old id must stop
    // answering at once.
    sample->setId(renamed);
    EXPECT_EQ(context.find<Sample>(received), nullptr);
    EXPECT_EQ(context.find<Sample>(renamed), sample);
    EXPECT_EQ(reopen().find<Sample>(renamed)->text(), u"x"_s);
}

TEST_F(StoreFixture, FindAnswersTheFirstInsertedOfRecordsSharingAnId)
{
    ModelContext &context = open();
    const QUuid shared = QUuid::createUuid();
    QList<Sample *> samples;
    for (const QString &text : { u"a"_s, u"b"_s, u"c"_s }) {
        auto *sample = new Sample(text);
        sample->setId(shared);
        samples.append(context.insert(sample));
    }
    EXPECT_EQ(context.find<Sample>(shared), samples[0]);
    // Taking out b, which waits behind a, changes nothing. Once a goes too, the answer passes to
    // c, the next one still inserted.
    context.remove(samples[1]);
    EXPECT_EQ(context.find<Sample>(shared), samples[0]);
    context.remove(samples[0]);
    EXPECT_EQ(context.find<Sample>(shared), samples[2]);

    // Taking the id again puts a record behind the one that holds it.
    const QUuid other = QUuid::createUuid();
    samples[2]->setId(other);
    auto *later = new Sample(u"d"_s);
    later->setId(other);
    context.insert(later);
    // Under the id other the queue is c, d. Giving c the shared id leaves d alone, and changing it
    // back puts c at the end: d, c.
    samples[2]->setId(shared);
    samples[2]->setId(other);
    EXPECT_EQ(context.find<Sample>(other), later);
    EXPECT_EQ(context.find<Sample>(shared), nullptr);
    ASSERT_TRUE(context.save().isOk());

    ModelContext &reopened = reopen();
    // Loading follows the order in which the records were inserted, not who took the id last, so c
    // answers here although d did before the reopen.
    EXPECT_EQ(reopened.find<Sample>(other)->text(), u"c"_s);
    EXPECT_EQ(reopened.fetchCount<Sample>().takeValue(), 2);
}

TEST_F(StoreFixture, SecondRecordWithAUniqueIdReplacesTheFirst)
{
    ModelContext &context = open();
    const QUuid id = QUuid::createUuid();
    auto *first = new UniqueSample(1);
    first->setId(id);
    context.insert(first);
    // With the first record already stored, the replacement has to remove its row from the file
    // too, as the count after reopening shows.
    ASSERT_TRUE(context.save().isOk());

    auto *second = new UniqueSample(2);
    second->setId(id);
    context.insert(second);
    EXPECT_EQ(context.fetchCount<UniqueSample>().takeValue(), 1);
    // The newcomer wins and the id leads to it right away, before any save.
    EXPECT_EQ(context.find<UniqueSample>(id), second);

    ModelContext &reopened = reopen();
    EXPECT_EQ(reopened.fetchCount<UniqueSample>().takeValue(), 1);
    EXPECT_EQ(reopened.find<UniqueSample>(id)->value(), 2);
}

TEST_F(StoreFixture, RemoveAllDeletesEveryRecordOfEveryType)
{
    ModelContext &context = open();
    auto *folder = context.insert(new SampleFolder(u"f"_s));
    auto *sample = context.insert(new Sample(u"s"_s));
    // Links the sample to a folder and a label, so removeAll() has to cope with related records
    // and not just loose ones.
    sample->setFolder(folder);
    sample->addLabel(context.insert(new SampleLabel(u"l"_s)));
    context.insert(new UniqueSample(3));
    ASSERT_TRUE(context.save().isOk());

    context.removeAll();
    // The removal is not saved explicitly; reopening has to carry it to the file.
    ModelContext &reopened = reopen();
    EXPECT_EQ(reopened.fetchCount<Sample>().takeValue(), 0);
    EXPECT_EQ(reopened.fetchCount<SampleFolder>().takeValue(), 0);
    EXPECT_EQ(reopened.fetchCount<SampleLabel>().takeValue(), 0);
    EXPECT_EQ(reopened.fetchCount<UniqueSample>().takeValue(), 0);
}

TEST_F(StoreFixture, ChangesAreAnnouncedOncePerEventLoopTurn)
{
    ModelContext &context = open();
    QSignalSpy spy(&context, &ModelContext::changesPublished);
    auto *sample = context.insert(new Sample(u"a"_s));
    sample->setSmall(1);
    sample->setSmall(2);
    // Inserted and removed within the same turn, this record must not cause a signal of its own.
    context.remove(context.insert(new Sample(u"b"_s)));
    EXPECT_EQ(spy.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);

    // Attached after the edits above, so it counts just the two setter calls below.
    QSignalSpy recordSpy(sample, &PersistentModel::changed);
    sample->setSmall(2); // unchanged value: nobody is told
    EXPECT_EQ(recordSpy.count(), 0);
    sample->setSmall(5);
    EXPECT_EQ(recordSpy.count(), 1);
}
