// Loading a store file: ids in every form the file may hold them, rows whose keys are far from
// their places, links that repeat or name rows that are gone, a store large enough that the heap
// is prepared beside the load, one that fails half way, and tables large enough that several
// threads read them.
#include "platform/store/sqlitedatabase.h"
#include "platform/store/storeloader.h"
#include "platform/store/storewriter.h"
#include "platform/store/tablescan.h"
#include "platform/uuidtext.h"
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
QUuid sampleNumberID(uint number)
{
    return QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Runs statements on the closed store's file, as another program (or an older build) might.
void editStoreFile(const QString &path, const QStringList &statements)
{
    auto db = SqliteDatabase::open(path).takeValue();
    ASSERT_TRUE(db);
    for (const QString &statement : statements) {
        QString error;
        ASSERT_TRUE(db->execute(statement, &error)) << statement.toStdString() << ": " << error.toStdString();
    }
}

QString whereSampleIs(uint number)
{
    return u" WHERE id = '"_s + UuidText::format(sampleNumberID(number)) + u'\'';
}
} // namespace

TEST_F(StoreFixture, IdsStoredInEveryFormReadBackAsTheSameIdAndAnythingElseAsNone)
{
    const QUuid id = QUuid::fromString(u"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_s);
    struct Case {
        const char *name;
        QString stored;
        QUuid expected;
    };
    const Case cases[] = {
        { "upper case, as the store writes", u"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_s, id },
        { "lower case", u"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"_s, id },
        { "mixed case", u"0f1E2d3C-4b5A-6978-8796-a5B4c3D2e1F0"_s, id },
        { "in braces", u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"_s, id },
        { "a letter that is no hex digit", u"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1FG"_s, QUuid() },
        { "a hyphen out of place", u"0F1E2D3C4-B5A-6978-8796-A5B4C3D2E1F0"_s, QUuid() },
        { "one digit short", u"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F"_s, QUuid() },
        { "empty", QString(), QUuid() },
    };
    ModelContext &context = open();
    for (uint number = 1; number <= std::size(cases); ++number)
        context.insert(new Sample())->setId(sampleNumberID(number));
    ASSERT_TRUE(context.save().isOk());
    close();
    QStringList edits;
    for (uint number = 1; number <= std::size(cases); ++number) {
        const QString text = u'\'' + cases[number - 1].stored + u'\'';
        edits.append(u"UPDATE Sample SET reference = "_s + text + u", maybeReference = "_s + text
                     + whereSampleIs(number));
    }
    editStoreFile(storePath(), edits);

    ModelContext &opened = open();
    for (uint number = 1; number <= std::size(cases); ++number) {
        const Case &c = cases[number - 1];
        SCOPED_TRACE(c.name);
        const Sample *sample = opened.find<Sample>(sampleNumberID(number));
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->reference(), c.expected);
        EXPECT_EQ(sample->maybeReference(), std::optional(c.expected));
    }
}

TEST_F(StoreFixture, RowsWhoseKeysAreFarFromTheirPlacesLoadWithTheirLinks)
{
    // 1 is the top of a chain 1 <- 2 <- 3, 4 sits in a folder; then 1 and the folder move to keys
    // far beyond the others, with the links that name them.
    ModelContext &context = open();
    Sample *samples[5] = {};
    for (uint number = 1; number <= 4; ++number) {
        samples[number] = context.insert(new Sample(QString::number(number)));
        samples[number]->setId(sampleNumberID(number));
    }
    samples[2]->setParentSample(samples[1]);
    samples[3]->setParentSample(samples[2]);
    auto *folder = context.insert(new SampleFolder(u"far"_s));
    samples[4]->setFolder(folder);
    ASSERT_TRUE(context.save().isOk());
    close();
    const QString farKey = QString::number(qint64(1) << 40);
    editStoreFile(storePath(),
                  { u"UPDATE Sample SET parent_key = "_s + farKey + whereSampleIs(2),
                    u"UPDATE Sample SET pk = "_s + farKey + whereSampleIs(1),
                    u"UPDATE SampleFolder SET pk = 9223372036854775807"_s,
                    u"UPDATE Sample SET folder_key = 9223372036854775807"_s + whereSampleIs(4) });

    ModelContext &opened = open();
    EXPECT_EQ(opened.fetchCount<Sample>().takeValue(), 4);
    const Sample *top = opened.find<Sample>(sampleNumberID(1));
    const Sample *middle = opened.find<Sample>(sampleNumberID(2));
    const Sample *bottom = opened.find<Sample>(sampleNumberID(3));
    const Sample *filed = opened.find<Sample>(sampleNumberID(4));
    ASSERT_TRUE(top && middle && bottom && filed);
    EXPECT_EQ(top->parentSample(), nullptr);
    EXPECT_EQ(middle->parentSample(), top);
    EXPECT_EQ(bottom->parentSample(), middle);
    ASSERT_NE(filed->folder(), nullptr);
    EXPECT_EQ(filed->folder()->name(), u"far"_s);
    EXPECT_EQ(filed->folder()->samples(), QList<Sample *> { const_cast<Sample *>(filed) });

    // The folders' table has no key left after the last one: a new folder fails the save, and a
    // new sample still takes the key after the far one.
    opened.insert(new Sample(u"5"_s));
    EXPECT_TRUE(opened.save().isOk());
    opened.insert(new SampleFolder(u"one more"_s));
    const StoreStatus refused = opened.save();
    ASSERT_FALSE(refused.isOk());
    EXPECT_TRUE(refused.detail().contains(u"no row key left"_s)) << refused.detail().toStdString();
}

TEST_F(StoreFixture, LinkRowsThatRepeatOrNameRowsThatAreGoneLoadAsTheLinksThatRemain)
{
    ModelContext &context = open();
    Sample *samples[4] = {};
    for (uint number = 1; number <= 3; ++number) {
        samples[number] = context.insert(new Sample(QString::number(number)));
        samples[number]->setId(sampleNumberID(number));
    }
    auto *first = context.insert(new SampleLabel(u"first"_s));
    auto *second = context.insert(new SampleLabel(u"second"_s));
    samples[1]->addLabel(first);
    samples[2]->addLabel(first);
    samples[2]->addLabel(second);
    auto *folder = context.insert(new SampleFolder(u"folder"_s));
    samples[1]->setFolder(folder);
    samples[3]->setFolder(folder);
    ASSERT_TRUE(context.save().isOk());
    close();
    const auto joinRow = [](const QString &owner, const QString &target) {
        return u"INSERT INTO Sample_labels VALUES ("_s + owner + u", "_s + target + u')';
    };
    const auto keyOfSample = [](uint number) { return u"(SELECT pk FROM Sample"_s + whereSampleIs(number) + u')'; };
    const auto keyOfLabel = [](const QString &name) {
        return u"(SELECT pk FROM SampleLabel WHERE name = '"_s + name + u"')"_s;
    };
    editStoreFile(storePath(),
                  { joinRow(keyOfSample(1), keyOfLabel(u"first"_s)), // the same link twice
                    joinRow(u"4000"_s, keyOfLabel(u"second"_s)), // a sample that is gone
                    joinRow(keyOfSample(3), u"4000"_s), // a label that is gone
                    u"UPDATE Sample SET folder_key = 4000"_s + whereSampleIs(3) });

    ModelContext &opened = open();
    Sample *one = opened.find<Sample>(sampleNumberID(1));
    Sample *two = opened.find<Sample>(sampleNumberID(2));
    const Sample *three = opened.find<Sample>(sampleNumberID(3));
    ASSERT_TRUE(one && two && three);
    const QList<SampleLabel *> labels = opened.fetch<SampleLabel>().takeValue();
    const auto labelNamed = [&labels](const QString &name) -> SampleLabel * {
        const auto it = std::find_if(labels.cbegin(), labels.cend(), [&name](auto *l) { return l->name() == name; });
        return it == labels.cend() ? nullptr : *it;
    };
    SampleLabel *openedFirst = labelNamed(u"first"_s);
    SampleLabel *openedSecond = labelNamed(u"second"_s);
    ASSERT_TRUE(openedFirst && openedSecond);
    EXPECT_EQ(one->labels(), QList<PersistentModel *> { openedFirst });
    EXPECT_EQ(two->labels(), (QList<PersistentModel *> { openedFirst, openedSecond }));
    EXPECT_TRUE(three->labels().isEmpty());
    EXPECT_EQ(openedFirst->samples(), (QList<PersistentModel *> { one, two }));
    EXPECT_EQ(openedSecond->samples(), QList<PersistentModel *> { two });
    ASSERT_NE(one->folder(), nullptr);
    EXPECT_EQ(one->folder()->samples(), QList<Sample *> { one });
    EXPECT_EQ(three->folder(), nullptr);
}

TEST_F(StoreFixture, AStoreOfSeveralMegabytesLoadsEveryRecordFieldAndLinkWhole)
{
    // Large enough on disk that the heap is reserved, and its pages prepared, while it loads.
    constexpr uint sampleCount = 3000;
    const auto textOf = [](uint number) { return QString(2000, QChar(u'a' + number % 26)) + QString::number(number); };
    ModelContext &context = open();
    QList<SampleFolder *> folders;
    for (int f = 0; f < 7; ++f)
        folders.append(context.insert(new SampleFolder(u"folder %1"_s.arg(f))));
    auto *label = context.insert(new SampleLabel(u"label"_s));
    Sample *previous = nullptr;
    for (uint number = 1; number <= sampleCount; ++number) {
        auto *sample = context.insert(new Sample(textOf(number)));
        sample->setId(sampleNumberID(number));
        sample->setLarge(qint64(number) << 33);
        sample->setFolder(folders[qsizetype(number % 7)]);
        if (number % 3 == 0)
            sample->setParentSample(previous);
        if (number % 5 == 0)
            sample->addLabel(label);
        previous = sample;
    }
    ASSERT_TRUE(context.save().isOk());
    close();
    // The reservation goes by the size of the file itself, so nothing may wait in the log.
    editStoreFile(storePath(), { u"PRAGMA wal_checkpoint(TRUNCATE)"_s });
    ASSERT_GT(QFileInfo(storePath()).size(), qint64(4) << 20);

    ModelContext &opened = open();
    EXPECT_EQ(opened.fetchCount<Sample>().takeValue(), qsizetype(sampleCount));
    const SampleLabel *openedLabel = opened.fetch<SampleLabel>().takeValue().value(0);
    ASSERT_NE(openedLabel, nullptr);
    EXPECT_EQ(openedLabel->samples().size(), qsizetype(sampleCount / 5));
    for (uint number = 1; number <= sampleCount; ++number) {
        SCOPED_TRACE(number);
        const Sample *sample = opened.find<Sample>(sampleNumberID(number));
        ASSERT_NE(sample, nullptr);
        ASSERT_EQ(sample->text(), textOf(number));
        ASSERT_EQ(sample->large(), qint64(number) << 33);
        ASSERT_NE(sample->folder(), nullptr);
        ASSERT_EQ(sample->folder()->name(), u"folder %1"_s.arg(number % 7));
        const Sample *parent = sample->parentSample();
        ASSERT_EQ(parent ? parent->id() : QUuid(), number % 3 == 0 ? sampleNumberID(number - 1) : QUuid());
        ASSERT_EQ(sample->labels().contains(openedLabel), number % 5 == 0);
    }
}

// Stores of many rows, read in one pass per table.
class StoreReadingTest : public StoreFixture {
protected:
    // Samples whose text fills about half a page each, all in the main file.
    void makeStoreOfSamples(int count)
    {
        ModelContext &context = open();
        for (int i = 0; i < count; ++i)
            context.insert(new Sample(QString(1500, QChar(u'a' + i % 26))));
        ASSERT_TRUE(context.save().isOk());
        close();
        editStoreFile(storePath(), { u"PRAGMA wal_checkpoint(TRUNCATE)"_s });
    }

    [[nodiscard]] std::unique_ptr<SqliteDatabase> readOnlyConnection() const
    {
        auto opened = SqliteDatabase::openReadOnly(storePath());
        EXPECT_TRUE(opened.isOk()) << opened.error().toStdString();
        return opened.isOk() ? opened.takeValue() : nullptr;
    }
};

TEST_F(StoreReadingTest, ALoadThatFailsHalfWayGivesTheDamagedFileErrorAndLeavesTheFileAsItWas)
{
    // Few enough rows for one connection to read them, and enough for several threads to share.
    for (const int sampleCount : { 4000, 9000 }) {
        SCOPED_TRACE(sampleCount);
        makeStoreOfSamples(sampleCount);
        // The samples fill most of the file in the order they were written, so a page in its
        // middle holds rows from the middle of their table.
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray header = file.read(100);
        ASSERT_EQ(header.size(), 100);
        const qint64 pageSize = quint8(header[16]) << 8 | quint8(header[17]);
        ASSERT_GT(pageSize, 0);
        ASSERT_TRUE(file.seek(file.size() / pageSize / 2 * pageSize));
        ASSERT_EQ(file.write(QByteArray(pageSize, '\0')), pageSize);
        file.close();
        const QByteArray damaged = [this] {
            QFile reread(storePath());
            return reread.open(QIODevice::ReadOnly) ? reread.readAll() : QByteArray();
        }();

        const auto opened = ModelContainer::open(sampleSchema(), storePath());
        ASSERT_FALSE(opened.isOk());
        EXPECT_EQ(opened.errorKind(), StoreErrorKind::Corrupt) << opened.error().toStdString();
        QFile after(storePath());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), damaged);
        EXPECT_FALSE(QFileInfo::exists(storePath() + u"-wal"_s));

        // The loader alone, without the structure check beside it: it fails at the damaged page,
        // after the rows before it, which the context holds until it goes.
        const std::unique_ptr<SqliteDatabase> db = readOnlyConnection();
        ASSERT_TRUE(db);
        ModelContext context(sampleSchema(), std::make_unique<StoreWriter>(*db, sampleSchema()), m_timers);
        context.setAutosaveEnabled(false);
        QString error;
        StoreLoader loader(*db, storePath(), context);
        EXPECT_FALSE(loader.load(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(loader.failureKind(), StoreErrorKind::Corrupt) << error.toStdString();
        const qsizetype loaded = context.records(Sample::staticEntityType()).size();
        EXPECT_GT(loaded, 0);
        EXPECT_LT(loaded, sampleCount);
        ASSERT_TRUE(QFile::remove(storePath()));
    }
}

TEST_F(StoreReadingTest, RowsThatSeveralThreadsReadLoadExactlyAsOnOneConnection)
{
    // Every kind of field, with absent, empty and present values, links within the table and to
    // another one, and keys the file never hands out: below the first, far above the last, and a
    // gap wider than a whole run of keys.
    constexpr uint sampleCount = 12000;
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    ModelContext &context = open();
    QList<SampleFolder *> folders;
    for (int f = 0; f < 3; ++f)
        folders.append(context.insert(new SampleFolder(u"folder %1"_s.arg(f))));
    Sample *previous = nullptr;
    for (uint number = 1; number <= sampleCount; ++number) {
        auto *sample = context.insert(new Sample(number % 7 == 0 ? QString() : u"sample %1"_s.arg(number)));
        sample->setId(sampleNumberID(number));
        sample->setFlag(number % 2 == 0);
        sample->setSmall(-int(number));
        sample->setLarge(qint64(number) << 35);
        sample->setRatio(number / 7.0);
        sample->setMoment(number % 5 == 0 ? QDateTime() : start.addSecs(number));
        sample->setBytes(number % 3 == 0 ? QByteArray() : QByteArray::number(number));
        sample->setReference(sampleNumberID(number + 1));
        sample->setMaybeText(number % 4 == 0 ? std::nullopt : std::optional(number % 8 == 1 ? QString() : u"t"_s));
        sample->setMaybeSmall(number % 3 == 0 ? std::nullopt : std::optional(int(number)));
        sample->setMaybeMoment(number % 6 == 0 ? std::optional(start) : std::nullopt);
        sample->setMaybeBytes(number % 5 == 1 ? std::optional(QByteArray()) : std::nullopt);
        sample->setMaybeReference(number % 9 == 0 ? std::optional(sampleNumberID(number)) : std::nullopt);
        sample->setDoubles(number % 2 == 0 ? QList<double> { 0.5, double(number) } : QList<double>());
        sample->setTexts({ QString::number(number), QString() });
        sample->setUuids({ sampleNumberID(number) });
        sample->setIntegers({ qint64(number) });
        sample->setMoments({ start });
        if (number % 4 != 0)
            sample->setFolder(folders[qsizetype(number % 3)]);
        if (number % 3 == 0)
            sample->setParentSample(previous);
        previous = sample;
    }
    ASSERT_TRUE(context.save().isOk());
    close();
    const EntityType &type = Sample::staticEntityType();
    const auto loadsAsOnOneConnection = [&](qsizetype sampleTotal) {
        ModelContext &byThreads = open();
        const std::unique_ptr<SqliteDatabase> db = readOnlyConnection();
        ASSERT_TRUE(db);
        ModelContext byOne(sampleSchema(), std::make_unique<StoreWriter>(*db, sampleSchema()), m_timers);
        byOne.setAutosaveEnabled(false);
        QString error;
        ASSERT_TRUE(StoreLoader(*db, {}, byOne).load(&error)) << error.toStdString();

        const QList<PersistentModel *> expected = byOne.records(type);
        const QList<PersistentModel *> loaded = byThreads.records(type);
        ASSERT_EQ(loaded.size(), expected.size());
        ASSERT_EQ(expected.size(), sampleTotal);
        // In the order of their keys, as one connection reads them.
        const auto ids = [](const QList<PersistentModel *> &records) {
            QList<QUuid> ids;
            for (const PersistentModel *record : records)
                ids.append(record->id());
            return ids;
        };
        ASSERT_EQ(ids(loaded), ids(expected));
        for (PersistentModel *record : expected) {
            const auto *sample = static_cast<Sample *>(record);
            SCOPED_TRACE(sample->text().toStdString());
            const auto *same = byThreads.find<Sample>(sample->id());
            ASSERT_NE(same, nullptr);
            for (const FieldDescriptor &field : type.fields) {
                QVariant want(field.type);
                QVariant got(field.type);
                field.read(record, want.data());
                field.read(const_cast<Sample *>(same), got.data());
                ASSERT_TRUE(field.type.equals(want.constData(), got.constData())) << field.name.toStdString();
            }
            const auto idOf = [](const PersistentModel *linked) { return linked ? linked->id() : QUuid(); };
            ASSERT_EQ(idOf(same->folder()), idOf(sample->folder()));
            ASSERT_EQ(idOf(same->parentSample()), idOf(sample->parentSample()));
        }
        close();
    };

    // Keys in use from the first on, shared among the threads in turn, a run at a time.
    editStoreFile(storePath(),
                  { u"UPDATE Sample SET pk = 0"_s + whereSampleIs(5), u"UPDATE Sample SET pk = -7"_s + whereSampleIs(6),
                    u"DELETE FROM Sample WHERE pk BETWEEN 4001 AND 5500"_s });
    loadsAsOnOneConnection(qsizetype(sampleCount - 1500));
    // Keys far above the others: the runs widen, the first and the last come in several batches,
    // and a run with rows of its own lies between them.
    editStoreFile(storePath(),
                  { u"UPDATE Sample SET pk = 1099511627776"_s + whereSampleIs(3000),
                    u"UPDATE Sample SET pk = pk + 40000 WHERE pk BETWEEN 7001 AND 7100"_s,
                    u"UPDATE Sample SET pk = pk + 1099511627776 WHERE pk BETWEEN 6001 AND 6600"_s });
    loadsAsOnOneConnection(qsizetype(sampleCount - 1500));
}

TEST_F(StoreReadingTest, ATableIsSharedAmongThreadsUnlessTheOpenChangedItsSchema)
{
    makeStoreOfSamples(10000);
    const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(storePath()).takeValue();
    ASSERT_TRUE(db);
    const EntityType &type = Sample::staticEntityType();
    const auto scan = [&] {
        TableScan::Table table { type.name, u"pk"_s, { StoredValue::Kind::Integer }, 10000 };
        auto rows = std::make_unique<TableScan>(*db, storePath(), std::move(table));
        qint64 count = 0;
        qint64 lastKey = std::numeric_limits<qint64>::min();
        while (rows->next()) {
            EXPECT_GT(rows->row()[0].integer, lastKey);
            lastKey = rows->row()[0].integer;
            ++count;
        }
        EXPECT_EQ(rows->error(), QString());
        EXPECT_EQ(count, 10000);
        return rows->readsInParallel();
    };
    ASSERT_TRUE(db->execute(u"BEGIN IMMEDIATE"_s));
    EXPECT_TRUE(scan());

    ASSERT_TRUE(db->execute(u"ALTER TABLE Sample ADD COLUMN added TEXT"_s));
    EXPECT_FALSE(scan()) << "other connections would not see the new column";
    ASSERT_TRUE(db->execute(u"ROLLBACK"_s));
}
