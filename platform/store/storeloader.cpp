#include "platform/store/storeloader.h"

#include "platform/log.h"
#include "platform/store/fieldcodec.h"
#include "platform/store/modelcontext.h"
#include "platform/store/schema.h"
#include "platform/store/sqlitedatabase.h"
#include "platform/store/storesql.h"
#include "platform/store/tablescan.h"

#include <QVariant>
#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

StoreLoader::StoreLoader(SqliteDatabase &database, QString filePath, ModelContext &context)
    : m_database(database)
    , m_filePath(std::move(filePath))
    , m_context(context)
{
}

bool StoreLoader::load(QString *error)
{
    const Schema &schema = m_context.schema();
    std::vector<PendingLink> links;
    // Keys are unique per type, so one map per type resolves the links.
    std::vector<RecordsByKey> byKey(schema.types().size());
    for (size_t t = 0; t < schema.types().size(); ++t) {
        if (!loadType(int(t), links, byKey[t], error))
            return false;
    }
    attachLinks(links, byKey);
    breakLoops(byKey);
    return loadJoins(byKey, error);
}

StoreErrorKind StoreLoader::failureKind() const
{
    return m_failureKind != StoreErrorKind::None ? m_failureKind : m_database.lastFailureKind();
}

void StoreLoader::attachLinks(const std::vector<PendingLink> &links, const std::vector<RecordsByKey> &byKey)
{
    const auto targetOf = [&byKey](const PendingLink &link) {
        return byKey[size_t(link.targetType)].find(link.targetKey);
    };
    // The records on both sides lie anywhere in memory: asking for them some links ahead overlaps
    // their cache misses, first where a target's key is, then the records themselves.
    constexpr size_t recordsAhead = 8;
    constexpr size_t keysAhead = 2 * recordsAhead;
    for (size_t i = 0; i < links.size(); ++i) {
        if (i + keysAhead < links.size())
            byKey[size_t(links[i + keysAhead].targetType)].prefetch(links[i + keysAhead].targetKey);
        if (i + recordsAhead < links.size()) {
            const PendingLink &ahead = links[i + recordsAhead];
            ahead.owner->prefetchLinkStorage();
            if (const PersistentModel *target = targetOf(ahead))
                target->prefetchLinkStorage();
        }
        const PendingLink &link = links[i];
        PersistentModel *target = targetOf(link);
        if (!target)
            continue; // a link to a row that is gone reads as no link
        link.owner->attach(size_t(link.relation), target);
        target->attach(size_t(link.owner->m_type.relations[size_t(link.relation)].inverseIndex), link.owner);
    }
}

void StoreLoader::RecordsByKey::prefetch(qint64 key) const
{
    if (const auto at = size_t(key - 1); key > 0 && at < keys.size()) {
        __builtin_prefetch(&keys[at]);
        __builtin_prefetch(&records[at]);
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

void StoreLoader::breakLoops(const std::vector<RecordsByKey> &byKey)
{
    for (const EntityType *type : m_context.schema().types()) {
        for (size_t r = 0; r < type->relations.size(); ++r) {
            const RelationDescriptor &relation = type->relations[r];
            if (relation.kind == RelationKind::ToOne && relation.targetType == type)
                breakLoops(byKey[size_t(type->registrationIndex)], int(r));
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

bool StoreLoader::loadJoins(const std::vector<RecordsByKey> &byKey, QString *error)
{
    for (const EntityType *type : m_context.schema().types()) {
        for (size_t r = 0; r < type->relations.size(); ++r) {
            const RelationDescriptor &relation = type->relations[r];
            if (!relation.isManyToMany() || !relation.persistsLink)
                continue;
            auto statement = m_database.prepare(u"SELECT owner_key, target_key FROM "_s
                                                    + Sql::quoted(relation.joinTableName(*type)) + u" ORDER BY rowid"_s,
                                                error);
            if (!statement)
                return false;
            const RecordsByKey &owners = byKey[size_t(type->registrationIndex)];
            const RecordsByKey &targets = byKey[size_t(relation.targetType->registrationIndex)];
            // The rows are read first, so that the records they join can be asked for ahead.
            std::vector<std::pair<PersistentModel *, PersistentModel *>> pairs;
            QString stepError;
            while (statement->next(&stepError)) {
                PersistentModel *owner = owners.find(statement->columnInt64(0));
                PersistentModel *target = targets.find(statement->columnInt64(1));
                if (owner && target)
                    pairs.emplace_back(owner, target);
            }
            if (!stepError.isEmpty()) {
                *error = stepError;
                return false;
            }
            constexpr size_t lookAhead = 8;
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (i + lookAhead < pairs.size()) {
                    pairs[i + lookAhead].first->prefetchLinkStorage();
                    pairs[i + lookAhead].second->prefetchLinkStorage();
                }
                const auto [owner, target] = pairs[i];
                if (owner->isLinked(r, target))
                    continue;
                owner->attach(r, target);
                target->attach(size_t(relation.inverseIndex), owner);
            }
        }
    }
    return true;
}

qint64 StoreLoader::largestKey(const EntityType &type)
{
    // Keys count up from 1 and rows are seldom deleted, so the largest key is about the number of
    // rows. A failure here is left for the reading itself to report.
    constexpr qint64 mostReserved = qint64(1) << 24;
    const auto statement = m_database.prepare(u"SELECT max(pk) FROM "_s + Sql::quoted(type.name), nullptr);
    if (!statement || !statement->next(nullptr))
        return 0;
    return std::clamp(statement->columnInt64(0), qint64(0), mostReserved);
}

bool StoreLoader::loadType(int typeIndex, std::vector<PendingLink> &links, RecordsByKey &byKey, QString *error)
{
    const EntityType &type = *m_context.schema().types()[size_t(typeIndex)];
    std::vector<QVariant> scratch;
    std::vector<void *> values;
    std::vector<const FieldCodec *> codecs;
    TableScan::Table table { type.name, StoreSql::columnList(type), { StoredValue::Kind::Integer } };
    scratch.reserve(type.fields.size());
    for (const FieldDescriptor &field : type.fields) {
        scratch.emplace_back(field.type);
        values.push_back(scratch.back().data());
        codecs.push_back(fieldCodec(field.type));
        table.kinds.push_back(codecs.back()->storage);
    }
    std::vector<int> linkRelations;
    std::vector<int> targetTypes;
    for (size_t r = 0; r < type.relations.size(); ++r) {
        const RelationDescriptor &relation = type.relations[r];
        targetTypes.push_back(relation.targetType->registrationIndex);
        if (relation.kind == RelationKind::ToOne && relation.persistsLink) {
            linkRelations.push_back(int(r));
            table.kinds.push_back(StoredValue::Kind::Integer);
        }
    }

    table.largestKey = largestKey(type);
    const auto expected = size_t(table.largestKey);
    links.reserve(links.size() + expected * linkRelations.size());
    byKey.keys.reserve(expected);
    byKey.records.reserve(expected);
    const LoadingTag tag;
    std::vector<std::unique_ptr<PersistentModel>> records;
    records.reserve(expected);
    TableScan rows(m_database, m_filePath, std::move(table));
    while (rows.next()) {
        const std::span<const StoredValue> row = rows.row();
        PersistentModel *record = records.emplace_back(type.load(tag)).get();
        record->m_storeKey = row[0].integer;
        for (size_t f = 0; f < type.fields.size(); ++f) {
            if (!codecs[f]->read(row[f + 1], values[f]))
                qCWarning(lcStore) << "reading a damaged list as empty:" << type.name << type.fields[f].name;
            type.fields[f].write(record, values[f]);
        }
        size_t column = type.fields.size() + 1;
        for (int relation : linkRelations) {
            if (const StoredValue &target = row[column++]; !target.isNull)
                links.push_back({ record, relation, targetTypes[size_t(relation)], target.integer });
        }
        // Rows come in key order, so the keys are sorted as they are appended.
        byKey.keys.push_back(record->m_storeKey);
        byKey.records.push_back(record);
    }
    // Handed over even after a failed step, so that the context frees them with the others.
    m_context.adoptLoaded(tag, type, std::move(records));
    if (!rows.error().isEmpty()) {
        *error = rows.error();
        m_failureKind = rows.failureKind();
        return false;
    }
    return true;
}
