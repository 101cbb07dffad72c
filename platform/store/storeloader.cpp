#include "storeloader.h"

#include "fieldcodec.h"
#include "modelcontext.h"
#include "schema.h"
#include "sqlitedatabase.h"
#include "storesql.h"

#include <QHash>
#include <QVariant>

using namespace Qt::StringLiterals;

struct StoreLoader::PendingLink {
    PersistentModel *owner;
    int relation;
    qint64 targetKey;
};

StoreLoader::StoreLoader(SqliteDatabase &database, ModelContext &context)
    : m_database(database)
    , m_context(context)
{
}

bool StoreLoader::load(QString *error)
{
    QList<PendingLink> links;
    m_links = &links;
    const Schema &schema = m_context.schema();
    for (size_t t = 0; t < schema.types().size(); ++t) {
        if (!loadType(int(t), error))
            return false;
    }
    // Keys are unique per type, so one map per type resolves the links.
    std::vector<QHash<qint64, PersistentModel *>> byKey(schema.types().size());
    for (size_t t = 0; t < schema.types().size(); ++t) {
        const auto &records = m_context.m_records[t].live;
        byKey[t].reserve(records.size());
        for (PersistentModel *record : records)
            byKey[t].insert(record->m_storeKey, record);
    }
    for (const PendingLink &link : std::as_const(links)) {
        const RelationDescriptor &relation = link.owner->m_type.relations[size_t(link.relation)];
        PersistentModel *target = byKey[size_t(relation.targetType->registrationIndex)].value(link.targetKey);
        if (!target)
            continue; // a link to a row that is gone reads as no link
        link.owner->m_relations[size_t(link.relation)] = {target};
        target->m_relations[size_t(relation.inverseIndex)].append(link.owner);
    }
    links.clear();

    for (const EntityType *type : schema.types()) {
        for (size_t r = 0; r < type->relations.size(); ++r) {
            const RelationDescriptor &relation = type->relations[r];
            if (!relation.isManyToMany() || !relation.persistsLink)
                continue;
            auto statement = m_database.prepare(u"SELECT owner_key, target_key FROM "_s
                                                    + Sql::quoted(relation.joinTableName(*type)) + u" ORDER BY rowid"_s,
                                                error);
            if (!statement)
                return false;
            const auto &owners = byKey[size_t(type->registrationIndex)];
            const auto &targets = byKey[size_t(relation.targetType->registrationIndex)];
            QString stepError;
            while (statement->next(&stepError)) {
                PersistentModel *owner = owners.value(statement->columnInt64(0));
                PersistentModel *target = targets.value(statement->columnInt64(1));
                if (!owner || !target || owner->m_relations[r].contains(target))
                    continue;
                owner->m_relations[r].append(target);
                target->m_relations[size_t(relation.inverseIndex)].append(owner);
            }
            if (!stepError.isEmpty()) {
                *error = stepError;
                return false;
            }
        }
    }
    return true;
}

bool StoreLoader::loadType(int typeIndex, QString *error)
{
    const EntityType &type = *m_context.schema().types()[size_t(typeIndex)];
    auto statement = m_database.prepare(u"SELECT "_s + StoreSql::columnList(type) + u" FROM "_s + Sql::quoted(type.name)
                                            + u" ORDER BY pk"_s,
                                        error);
    if (!statement)
        return false;

    std::vector<QVariant> scratch;
    std::vector<void *> values;
    std::vector<const FieldCodec *> codecs;
    scratch.reserve(type.fields.size());
    for (const FieldDescriptor &field : type.fields) {
        scratch.emplace_back(field.type);
        values.push_back(scratch.back().data());
        codecs.push_back(fieldCodec(field.type));
    }
    std::vector<int> linkRelations;
    for (size_t r = 0; r < type.relations.size(); ++r) {
        if (type.relations[r].kind == RelationKind::ToOne && type.relations[r].persistsLink)
            linkRelations.push_back(int(r));
    }

    ModelContext::TypeRecords &records = m_context.m_records[size_t(typeIndex)];
    QString stepError;
    const ModelContext::LoadingScope loading;
    while (statement->next(&stepError)) {
        PersistentModel *record = type.create();
        const qint64 key = statement->columnInt64(0);
        for (size_t f = 0; f < type.fields.size(); ++f) {
            codecs[f]->read(statement->handle(), int(f) + 1, values[f]);
            type.fields[f].write(record, values[f]);
        }
        int column = int(type.fields.size()) + 1;
        for (int relation : linkRelations) {
            if (!statement->isNull(column))
                m_links->append({record, relation, statement->columnInt64(column)});
            ++column;
        }
        record->m_storeKey = key;
        record->m_persisted = true;
        record->m_dirty = false;
        record->m_context = &m_context;
        m_context.m_owned.emplace_back(record);
        records.live.append(record);
        records.byID.insert(record->m_id, record);
        records.nextKey = std::max(records.nextKey, key + 1);
    }
    if (!stepError.isEmpty()) {
        *error = stepError;
        return false;
    }
    return true;
}
