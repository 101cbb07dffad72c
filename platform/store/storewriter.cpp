#include "storewriter.h"

#include "fieldcodec.h"
#include "persistentmodel.h"
#include "schema.h"
#include "sqlitedatabase.h"
#include "storesql.h"

#include <QVariant>

using namespace Qt::StringLiterals;

struct StoreWriter::TypeStatements {
    std::unique_ptr<SqliteStatement> upsert;
    std::unique_ptr<SqliteStatement> remove;
    struct Join {
        int relation;
        std::unique_ptr<SqliteStatement> clearOwner;
        std::unique_ptr<SqliteStatement> insert;
    };
    std::vector<Join> ownedJoins;
    std::vector<std::unique_ptr<SqliteStatement>> clearAsTarget; // join rows naming a deleted target
    std::vector<QVariant> scratch;                               // one value per field
};

namespace {
class Transaction
{
public:
    explicit Transaction(SqliteDatabase &db)
        : m_db(db)
    {
    }
    ~Transaction()
    {
        if (m_open)
            (void)m_db.execute(u"ROLLBACK"_s);
    }
    bool begin(QString *error) { return m_open = m_db.execute(u"BEGIN IMMEDIATE"_s, error); }
    bool commit(QString *error)
    {
        if (!m_db.execute(u"COMMIT"_s, error))
            return false;
        m_open = false;
        return true;
    }

private:
    SqliteDatabase &m_db;
    bool m_open = false;
};
}

StoreWriter::StoreWriter(SqliteDatabase &database, const Schema &schema)
    : m_database(database)
    , m_schema(schema)
{
    m_statements.resize(schema.types().size());
}

StoreWriter::~StoreWriter() = default;

StoreWriter::TypeStatements *StoreWriter::statementsFor(const EntityType &type, QString *error)
{
    std::unique_ptr<TypeStatements> &slot = m_statements[size_t(type.registrationIndex)];
    if (slot)
        return slot.get();
    auto statements = std::make_unique<TypeStatements>();
    const QString table = Sql::quoted(type.name);
    const QStringList placeholders(StoreSql::columns(type).size(), u"?"_s);
    statements->upsert = m_database.prepare(u"INSERT OR REPLACE INTO "_s + table + u" ("_s + StoreSql::columnList(type)
                                                + u") VALUES ("_s + placeholders.join(u", "_s) + u')',
                                            error);
    statements->remove = m_database.prepare(u"DELETE FROM "_s + table + u" WHERE pk = ?"_s, error);
    if (!statements->upsert || !statements->remove)
        return nullptr;
    for (size_t r = 0; r < type.relations.size(); ++r) {
        const RelationDescriptor &relation = type.relations[r];
        if (!relation.isManyToMany())
            continue;
        const EntityType &owner = relation.persistsLink ? type : *relation.targetType;
        const RelationDescriptor &ownerSide =
            relation.persistsLink ? relation : relation.targetType->relations[size_t(relation.inverseIndex)];
        const QString join = Sql::quoted(ownerSide.joinTableName(owner));
        if (relation.persistsLink) {
            TypeStatements::Join statementsOfJoin{int(r),
                                                  m_database.prepare(u"DELETE FROM "_s + join + u" WHERE owner_key = ?"_s, error),
                                                  m_database.prepare(u"INSERT INTO "_s + join + u" VALUES (?, ?)"_s, error)};
            if (!statementsOfJoin.clearOwner || !statementsOfJoin.insert)
                return nullptr;
            statements->ownedJoins.push_back(std::move(statementsOfJoin));
        } else {
            auto clear = m_database.prepare(u"DELETE FROM "_s + join + u" WHERE target_key = ?"_s, error);
            if (!clear)
                return nullptr;
            statements->clearAsTarget.push_back(std::move(clear));
        }
    }
    for (const FieldDescriptor &field : type.fields)
        statements->scratch.emplace_back(field.type);
    slot = std::move(statements);
    return slot.get();
}

bool StoreWriter::writeRecord(PersistentModel *record, QString *error)
{
    const EntityType &type = record->entityType();
    TypeStatements *statements = statementsFor(type, error);
    if (!statements)
        return false;
    SqliteStatement &upsert = *statements->upsert;
    upsert.bindInt64(1, record->m_storeKey);
    int index = 2;
    for (size_t f = 0; f < type.fields.size(); ++f, ++index) {
        const FieldDescriptor &field = type.fields[f];
        void *value = statements->scratch[f].data();
        field.read(record, value);
        fieldCodec(field.type)->bind(upsert.handle(), index, value);
    }
    for (size_t r = 0; r < type.relations.size(); ++r) {
        const RelationDescriptor &relation = type.relations[r];
        if (relation.kind != RelationKind::ToOne || !relation.persistsLink)
            continue;
        const QList<PersistentModel *> &slot = record->m_relations[r];
        if (slot.isEmpty())
            upsert.bindNull(index);
        else
            upsert.bindInt64(index, slot.constFirst()->m_storeKey);
        ++index;
    }
    return upsert.run(error);
}

bool StoreWriter::writeJoins(PersistentModel *record, QString *error)
{
    TypeStatements *statements = statementsFor(record->entityType(), error);
    if (!statements)
        return false;
    for (TypeStatements::Join &join : statements->ownedJoins) {
        join.clearOwner->bindInt64(1, record->m_storeKey);
        if (!join.clearOwner->run(error))
            return false;
        for (PersistentModel *target : std::as_const(record->m_relations[size_t(join.relation)])) {
            join.insert->bindInt64(1, record->m_storeKey);
            join.insert->bindInt64(2, target->m_storeKey);
            if (!join.insert->run(error))
                return false;
        }
    }
    return true;
}

bool StoreWriter::deleteRow(const StoreDeletion &deletion, QString *error)
{
    TypeStatements *statements = statementsFor(*deletion.type, error);
    if (!statements)
        return false;
    statements->remove->bindInt64(1, deletion.key);
    if (!statements->remove->run(error))
        return false;
    for (TypeStatements::Join &join : statements->ownedJoins) {
        join.clearOwner->bindInt64(1, deletion.key);
        if (!join.clearOwner->run(error))
            return false;
    }
    for (auto &clear : statements->clearAsTarget) {
        clear->bindInt64(1, deletion.key);
        if (!clear->run(error))
            return false;
    }
    return true;
}

StoreStatus StoreWriter::write(const QList<PersistentModel *> &changed, const QList<StoreDeletion> &deletions)
{
    QString error;
    Transaction transaction(m_database);
    if (!transaction.begin(&error))
        return StoreStatus::failure(error);
    for (const StoreDeletion &deletion : deletions) {
        if (!deleteRow(deletion, &error))
            return StoreStatus::failure(error);
    }
    for (PersistentModel *record : changed) {
        if (record->m_dirty && !writeRecord(record, &error))
            return StoreStatus::failure(error);
        if (record->m_joinDirty && !writeJoins(record, &error))
            return StoreStatus::failure(error);
    }
    if (!transaction.commit(&error))
        return StoreStatus::failure(error);
    return {};
}
