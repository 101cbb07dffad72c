#include "platform/store/storeloader.h"

#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/store/schema.h"
#include "platform/store/sqlitedatabase.h"
#include "platform/store/storerowreader.h"

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

StoreLoader::StoreLoader(SqliteDatabase &database, ModelContext &context)
    : m_database(database)
    , m_context(context)
{
}

bool StoreLoader::load(QString *error)
{
    const LoadingTag tag;
    reserve(tag);
    StoreRowReader reader(m_database, m_context.schema());
    bool linked = false;
    while (std::unique_ptr<RowBatch> batch = reader.next()) {
        if (!batch->holdsJoins()) {
            createRecords(tag, *batch);
        } else {
            if (!linked)
                linkRecords();
            linked = true;
            joinRecords(*batch);
        }
        reader.recycle(std::move(batch));
    }
    if (QString failure = reader.error(); !failure.isEmpty()) {
        *error = std::move(failure);
        return false;
    }
    if (!linked)
        linkRecords();
    return true;
}

void StoreLoader::reserve(const LoadingTag &tag)
{
    const std::vector<EntityType *> &types = m_context.schema().types();
    m_byKey.resize(types.size());
    size_t linkCount = 0;
    for (const EntityType *type : types) {
        const size_t expected = expectedRows(*type);
        RecordsByKey &byKey = m_byKey[size_t(type->registrationIndex)];
        byKey.keys.reserve(expected);
        byKey.records.reserve(expected);
        m_context.reserveLoaded(tag, *type, qsizetype(expected));
        for (const RelationDescriptor &relation : type->relations)
            linkCount += relation.kind == RelationKind::ToOne && relation.persistsLink ? expected : 0;
    }
    m_links.reserve(linkCount);
}

void StoreLoader::createRecords(const LoadingTag &tag, RowBatch &batch)
{
    const RowLayout &layout = batch.layout();
    const EntityType &type = *layout.type;
    RecordsByKey &byKey = m_byKey[size_t(type.registrationIndex)];
    for (size_t row = 0; row < batch.size(); ++row) {
        PersistentModel *record = m_created.emplace_back(type.load(tag)).get();
        record->m_storeKey = batch.key(row);
        for (size_t f = 0; f < type.fields.size(); ++f)
            type.fields[f].write(record, batch.takeValue(row, f));
        for (size_t l = 0; l < layout.linkRelations.size(); ++l) {
            if (const std::optional<qint64> target = batch.link(row, l))
                m_links.push_back({ record, layout.linkRelations[l], *target });
        }
        // Rows come in key order, so the keys are sorted as they are appended.
        byKey.keys.push_back(record->m_storeKey);
        byKey.records.push_back(record);
    }
    m_context.adoptLoaded(tag, type, std::move(m_created));
}

void StoreLoader::linkRecords()
{
    for (const PendingLink &link : std::as_const(m_links)) {
        const RelationDescriptor &relation = link.owner->m_type.relations[size_t(link.relation)];
        PersistentModel *target = m_byKey[size_t(relation.targetType->registrationIndex)].find(link.targetKey);
        if (!target)
            continue; // a link to a row that is gone reads as no link
        link.owner->attach(size_t(link.relation), target);
        target->attach(size_t(relation.inverseIndex), link.owner);
    }
    breakLoops();
}

void StoreLoader::joinRecords(const RowBatch &batch)
{
    const EntityType &type = *m_context.schema().types()[size_t(batch.joinOwnerType())];
    const auto r = size_t(batch.joinRelation());
    const RelationDescriptor &relation = type.relations[r];
    const RecordsByKey &owners = m_byKey[size_t(type.registrationIndex)];
    const RecordsByKey &targets = m_byKey[size_t(relation.targetType->registrationIndex)];
    for (size_t row = 0; row < batch.size(); ++row) {
        PersistentModel *owner = owners.find(batch.key(row));
        PersistentModel *target = targets.find(batch.joinTarget(row));
        if (!owner || !target || owner->isLinked(r, target))
            continue;
        owner->attach(r, target);
        target->attach(size_t(relation.inverseIndex), owner);
    }
}

size_t StoreLoader::RecordsByKey::positionOf(qint64 key) const
{
    // Keys count up from 1 and rows are seldom deleted, so a key is mostly at its own place.
    if (const auto at = size_t(key - 1); key > 0 && at < keys.size() && keys[at] == key)
        return at;
    const auto it = std::lower_bound(keys.cbegin(), keys.cend(), key);
    return it != keys.cend() && *it == key ? size_t(it - keys.cbegin()) : keys.size();
}

PersistentModel *StoreLoader::RecordsByKey::find(qint64 key) const
{
    const size_t at = positionOf(key);
    return at < records.size() ? records[at] : nullptr;
}

void StoreLoader::breakLoops()
{
    for (const EntityType *type : m_context.schema().types()) {
        for (size_t r = 0; r < type->relations.size(); ++r) {
            const RelationDescriptor &relation = type->relations[r];
            if (relation.kind == RelationKind::ToOne && relation.targetType == type)
                breakLoops(m_byKey[size_t(type->registrationIndex)], int(r));
        }
    }
}

void StoreLoader::breakLoops(const RecordsByKey &records, int relation)
{
    // Each walk goes up from a record until it reaches the top, a record an earlier walk has
    // cleared, or a record of its own path: then the path from there on is a loop. The member
    // with the smallest id goes to the top level, so that every copy of the same data breaks the
    // loop in the same place; the change is saved with the next save.
    enum class Walk : quint8 { Unseen, OnPath, Cleared };
    std::vector<Walk> walks(records.records.size(), Walk::Unseen);
    const auto walkOf = [&](const PersistentModel *record) -> Walk & {
        return walks[records.positionOf(record->m_storeKey)];
    };
    std::vector<PersistentModel *> path;
    for (PersistentModel *start : records.records) {
        if (!start->toOne(relation))
            continue; // at the top: on no loop
        path.clear();
        PersistentModel *record = start;
        while (record && walkOf(record) == Walk::Unseen) {
            walkOf(record) = Walk::OnPath;
            path.push_back(record);
            record = record->toOne(relation);
        }
        if (record && walkOf(record) == Walk::OnPath) {
            const auto loop = std::span(std::find(path.cbegin(), path.cend(), record), path.cend());
            PersistentModel *cut = *std::min_element(loop.begin(), loop.end(),
                                                     [](const auto *a, const auto *b) { return a->id() < b->id(); });
            qCWarning(lcStore).noquote() << "broke a loop of" << loop.size() << record->entityType().name
                                         << "records: moved" << cut->id().toString(QUuid::WithoutBraces)
                                         << "to the top level";
            cut->setToOne(relation, nullptr);
        }
        for (PersistentModel *walked : path)
            walkOf(walked) = Walk::Cleared;
    }
}

size_t StoreLoader::expectedRows(const EntityType &type)
{
    // Keys count up from 1 and rows are seldom deleted, so the largest key is about the number of
    // rows. A failure here is left for the reading itself to report.
    constexpr qint64 mostReserved = qint64(1) << 24;
    const auto statement = m_database.prepare(u"SELECT max(pk) FROM "_s + Sql::quoted(type.name), nullptr);
    if (!statement || !statement->next(nullptr))
        return 0;
    return size_t(std::clamp(statement->columnInt64(0), qint64(0), mostReserved));
}
