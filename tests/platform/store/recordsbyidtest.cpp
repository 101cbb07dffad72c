// The id index against a plain model of it: after every insert, removal and change of id, each
// id answers the first record still inserted under it, in a table small enough that runs of
// neighbouring slots collide and removals shift records back.
#include "platform/store/recordsbyid.h"

#include "tests/platform/store/samplerecords.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {
struct IndexModel {
    QHash<QUuid, QList<PersistentModel *>> byID; // in insertion order

    void insert(PersistentModel *record) { byID[record->id()].append(record); }
    void remove(const QUuid &id, PersistentModel *record)
    {
        byID[id].removeOne(record);
        if (byID[id].isEmpty())
            byID.remove(id);
    }
};
} // namespace

TEST(RecordsByIDTest, AnswersTheFirstRecordOfEachIdThroughInsertsRemovalsAndNewIds)
{
    std::mt19937 random(28);
    auto below = [&random](std::size_t bound) { return std::size_t(random() % bound); };
    // Few ids for many records, so that some share an id and queue behind the first.
    std::vector<QUuid> ids(700);
    for (QUuid &id : ids)
        id = QUuid::createUuid();
    std::vector<std::unique_ptr<Sample>> records;
    std::vector<Sample *> inserted;
    std::vector<Sample *> outside;
    for (int i = 0; i < 1000; ++i) {
        records.push_back(std::make_unique<Sample>());
        records.back()->setId(ids[below(ids.size())]);
        outside.push_back(records.back().get());
    }

    RecordsByID index;
    IndexModel model;
    auto take = [&below](std::vector<Sample *> &from) {
        const std::size_t at = below(from.size());
        Sample *record = from[at];
        from[at] = from.back();
        from.pop_back();
        return record;
    };
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE(step);
        const std::size_t kind = below(10);
        if ((kind < 5 || inserted.empty()) && !outside.empty()) {
            Sample *record = take(outside);
            index.insert(record->id(), record);
            model.insert(record);
            inserted.push_back(record);
        } else if (kind < 8 && !inserted.empty()) {
            Sample *record = take(inserted);
            index.remove(record->id(), record);
            model.remove(record->id(), record);
            outside.push_back(record);
        } else if (!inserted.empty()) {
            // A new id while inserted: removed under the old one, then inserted under the new.
            Sample *record = inserted[below(inserted.size())];
            const QUuid previous = record->id();
            record->setId(ids[below(ids.size())]);
            index.remove(previous, record);
            model.remove(previous, record);
            index.insert(record->id(), record);
            model.insert(record);
        }
        if (step % 50 != 0)
            continue;
        for (const QUuid &id : ids) {
            const QList<PersistentModel *> expected = model.byID.value(id);
            ASSERT_EQ(index.first(id), expected.isEmpty() ? nullptr : expected.constFirst());
        }
        ASSERT_EQ(index.first(QUuid::createUuid()), nullptr);
    }
    // Emptied whole, nothing is left to find.
    for (Sample *record : inserted)
        index.remove(record->id(), record);
    for (const QUuid &id : ids)
        EXPECT_EQ(index.first(id), nullptr);
}

TEST(RecordsByIDTest, AnEmptyIndexFindsNothingAndIgnoresRemovals)
{
    RecordsByID index;
    Sample record;
    EXPECT_EQ(index.first(record.id()), nullptr);
    index.remove(record.id(), &record);
    index.reserve(100);
    EXPECT_EQ(index.first(record.id()), nullptr);
    index.insert(record.id(), &record);
    index.insert(record.id(), &record); // again: still one entry, and one removal takes it out
    EXPECT_EQ(index.first(record.id()), &record);
    index.remove(record.id(), &record);
    EXPECT_EQ(index.first(record.id()), nullptr);
}
