/*
 * Checks the way from a container to its file and back: values set through one context are read
 * through another opened later on the same path. The fixture's open(), close() and reopen() force
 * that round trip, and records are found again by id, since the earlier pointers went with their
 * context. The autosave test moves its timers by hand, so delays can be checked to the
 * millisecond. Two tests use an in-memory container instead, one of them to see a faulty schema
 * refused.
 */
#include "platform/store/sqlitedatabase.h"
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QSignalSpy>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST_F(StoreFixture, EveryFieldKindSurvivesSaveAndReopen)
{
    ModelContext &context = open();
    const QUuid reference = QUuid::createUuid();
    // The value ends in 891 milliseconds, so storing whole seconds would show up as a difference.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1781234567891LL, QTimeZone::utc());
    // The length has to be given: the data starts with a zero byte, where the constructor would
    // otherwise stop and produce an empty array.
    const QByteArray bytes("\x00\x01\xfe\xff\x00", 5);

    // Quotes and a semicolon would break a statement that had the text pasted into it, and the
    // accented letter checks the encoding.
    auto *full = context.insert(new Sample(u"héllo \"quoted\"; DROP TABLE Sample;--"_s));
    full->setFlag(true);
    full->setSmall(-7);
    // This is 2^53 + 1, which a double cannot hold; a detour through one would bring back
    // 9007199254740992.
    full->setLarge(9007199254740993LL);
    // The sum is not the same double as 0.3, so a ratio rounded on its way through the file fails
    // the exact comparison.
    full->setRatio(0.1 + 0.2);
    full->setMoment(moment);
    full->setBytes(bytes);
    full->setReference(reference);
    // Empty but set: this, the 0 and the empty bytes below have to come back as values, not as
    // nullopt.
    full->setMaybeText(u""_s);
    full->setMaybeSmall(0);
    full->setMaybeMoment(moment);
    full->setMaybeBytes(QByteArray(""));
    full->setMaybeReference(reference);
    // The lists repeat entries out of order, so sorting them or dropping duplicates would be
    // noticed.
    full->setDoubles({ 3.5, -0.0, 3.5, 1e-300 });
    full->setTexts({ u"b"_s, u"a"_s, u"b"_s });
    full->setUuids({ reference, reference });
    full->setIntegers({ 3, 1, 3 });
    full->setMoments({ moment, moment.addMSecs(1) });
    // Leaves the optional fields unset, as the counterpart to the empty values above.
    auto *empty = context.insert(new Sample());
    const QUuid fullID = full->id();
    const QUuid emptyID = empty->id();

    // There is no save() before this, so the pending records have to reach the file as part of
    // reopening.
    ModelContext &reopened = reopen();
    const Sample *a = reopened.find<Sample>(fullID);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), u"héllo \"quoted\"; DROP TABLE Sample;--"_s);
    EXPECT_TRUE(a->flag());
    EXPECT_EQ(a->small(), -7);
    EXPECT_EQ(a->large(), 9007199254740993LL);
    EXPECT_EQ(a->ratio(), 0.1 + 0.2);
    EXPECT_EQ(a->moment(), moment);
    EXPECT_EQ(a->bytes(), bytes);
    EXPECT_EQ(a->reference(), reference);
    EXPECT_EQ(a->maybeText(), std::optional(u""_s));
    EXPECT_EQ(a->maybeSmall(), std::optional(0));
    EXPECT_EQ(a->maybeMoment(), std::optional(moment));
    EXPECT_EQ(a->maybeBytes(), std::optional(QByteArray("")));
    EXPECT_EQ(a->maybeReference(), std::optional(reference));
    EXPECT_EQ(a->doubles(), (QList<double> { 3.5, -0.0, 3.5, 1e-300 }));
    EXPECT_EQ(a->texts(), (QStringList { u"b"_s, u"a"_s, u"b"_s }));
    EXPECT_EQ(a->uuids(), (QList<QUuid> { reference, reference }));
    EXPECT_EQ(a->integers(), (QList<qint64> { 3, 1, 3 }));
    EXPECT_EQ(a->moments(), (QList<QDateTime> { moment, moment.addMSecs(1) }));
    // Filling a record from the file must not count as an edit.
    EXPECT_FALSE(a->hasChanges());

    const Sample *b = reopened.find<Sample>(emptyID);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->maybeText(), std::nullopt);
    EXPECT_EQ(b->maybeSmall(), std::nullopt);
    EXPECT_EQ(b->maybeMoment(), std::nullopt);
    EXPECT_EQ(b->maybeBytes(), std::nullopt);
    EXPECT_EQ(b->maybeReference(), std::nullopt);
    EXPECT_TRUE(b->doubles().isEmpty());
}

TEST_F(StoreFixture, FileUsesWriteAheadLog)
{
    ModelContext &context = open();
    context.insert(new Sample(u"x"_s));
    ASSERT_TRUE(context.save().isOk());
    EXPECT_TRUE(QFile::exists(storePath()));
    // In write-ahead log mode SQLite keeps these two files beside the database. They are looked
    // for while the store is open, because SQLite normally removes them when the last connection
    // closes.
    EXPECT_TRUE(QFile::exists(storePath() + u"-wal"_s));
    EXPECT_TRUE(QFile::exists(storePath() + u"-shm"_s));
}

TEST_F(StoreFixture, FieldMissingFromAnOlderFileBecomesANewColumn)
{
    ModelContext &context = open();
    const QUuid id = context.insert(new Sample(u"old"_s))->id();
    ASSERT_TRUE(context.save().isOk());
    // Closes the store first, so that the table is altered while no container has the file open.
    close();
    {
        QString error;
        auto db = SqliteDatabase::open(storePath()).takeValue();
        ASSERT_TRUE(db);
        // Dropping the column imitates a file written before the field existed.
        ASSERT_TRUE(db->execute(u"ALTER TABLE Sample DROP COLUMN \"small\""_s, &error)) << error.toStdString();
    }
    ModelContext &reopened = open();
    Sample *sample = reopened.find<Sample>(id);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->text(), u"old"_s);
    // The row is kept, and the column added on opening reads as 0 for it.
    EXPECT_EQ(sample->small(), 0);
    sample->setSmall(4);
    // The new column has to take writes too: 4 goes out to the file and is read back.
    EXPECT_EQ(reopen().find<Sample>(id)->small(), 4);
}

TEST(ModelContainerTest, InMemoryStoreWritesNoFile)
{
    auto result = ModelContainer::inMemory(sampleSchema());
    ASSERT_TRUE(result.isOk());
    ModelContext &context = result.value()->mainContext();
    context.insert(new Sample(u"kept in memory"_s));
    // Saving succeeds even though there is no file to write.
    EXPECT_TRUE(context.save().isOk());
    EXPECT_TRUE(result.value()->isInMemory());
    EXPECT_EQ(context.fetchCount<Sample>().takeValue(), 1);
}

// What makes this schema bad is a relation: Broken borrows QObject's meta-object, which has no
// property called nowhere, and the relation asks for an inverse called missing. The trouble is
// listed by problems(), and inMemory() answers with a failed result.
TEST(ModelContainerTest, SchemaWithUnsupportedFieldIsRefused)
{
    EntityType broken;
    broken.name = u"Broken"_s;
    broken.metaObject = &QObject::staticMetaObject;
    RelationDescriptor dangling;
    dangling.name = u"nowhere"_s;
    dangling.target = &SampleFolder::staticEntityType;
    dangling.inverse = u"missing"_s;
    broken.relations.push_back(dangling);
    const Schema schema(u"1.0.0"_s, { &broken, &SampleFolder::staticEntityType() });
    ASSERT_FALSE(schema.problems().isEmpty());
    EXPECT_FALSE(ModelContainer::inMemory(schema).isOk());
}

TEST_F(StoreFixture, AutosaveWritesShortlyAfterChangesAndFailedSaveKeepsThem)
{
    // Time stands still for these timers until advance() is called, so nothing here depends on the
    // speed of the machine.
    ModelContext &context = open(m_timers);
    context.setAutosaveEnabled(true);
    context.setAutosaveDelay(10);
    QSignalSpy saved(&context, &ModelContext::saved);
    QSignalSpy failed(&context, &ModelContext::saveFailed);

    context.failNextSave(u"disk full"_s);
    auto *sample = context.insert(new Sample(u"first"_s));
    sample->setSmall(1);
    sample->setSmall(2); // coalesced into the same save
    // One millisecond short of the 10 ms delay, so the save must not have been tried yet.
    m_timers.advance(9ms);
    EXPECT_TRUE(failed.isEmpty());
    m_timers.advance(1ms);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.takeFirst().at(0).toString(), u"disk full"_s);
    // A failed save leaves the changes pending, which gives the retry something to write.
    EXPECT_TRUE(context.hasChanges());

    // An edit while the retry waits joins it rather than starting a save of its own.
    sample->setSmall(3);
    // After the failure the wait is 20 ms, twice the delay: nothing at 19, saved at 20. An edit
    // that started a save of its own would have shown up after 10.
    m_timers.advance(19ms);
    EXPECT_TRUE(saved.isEmpty());
    m_timers.advance(1ms);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(context.hasChanges());
    const QUuid id = sample->id();
    close();
    EXPECT_EQ(open().find<Sample>(id)->small(), 3);
}

TEST_F(StoreFixture, PendingChangesAreSavedWhenTheContainerCloses)
{
    ModelContext &context = open();
    context.setAutosaveEnabled(true);
    const QUuid id = context.insert(new Sample(u"late"_s))->id();
    // No time is given for autosave to fire, so the write has to come from closing.
    close();
    EXPECT_NE(open().find<Sample>(id), nullptr);
}
