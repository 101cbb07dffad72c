/*
 * Saves changed records and deletions in one transaction, with statements prepared once per entity
 * type and then reused. New records get their keys first, then deleted rows go, then rows and join
 * rows are written, so a link to a new record later in the list already has a key to bind. A
 * failing step returns false with its message up to write(), whose transaction rolls back as it
 * returns. Of a record's own state only its key is changed here, and a failed save does not undo
 * that.
 */
#include "platform/store/storewriter.h"

#include "platform/store/fieldcodec.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/schema.h"
#include "platform/store/sqlitedatabase.h"
#include "platform/store/storesql.h"

#include <QVariant>
#include <optional>

using namespace Qt::StringLiterals;

// The prepared statements of one entity type, shared by its records. Each use binds them afresh,
// and scratch is overwritten by each bindRow() call.
struct StoreWriter::TypeStatements {
    std::unique_ptr<SqliteStatement> insert;
    std::unique_ptr<SqliteStatement> update;
    std::unique_ptr<SqliteStatement> remove;
    std::unique_ptr<SqliteStatement> largestKey;
    struct Join {
        // Index into the type's relations, which writeJoins() passes to toMany().
        int relation;
        std::unique_ptr<SqliteStatement> clearOwner;
        std::unique_ptr<SqliteStatement> insert;
    };
    std::vector<Join> ownedJoins;
    std::vector<std::unique_ptr<SqliteStatement>> clearAsTarget; // join rows naming a deleted target
    std::vector<QVariant> scratch; // one value per field
};

namespace {
// Rolls back on destruction unless commit() succeeded, so write() can return from any step.
class Transaction {
public:
    explicit Transaction(SqliteDatabase &db)
        : m_db(db)
    {
    }
    ~Transaction()
    {
        // SQLite ends the transaction itself on some errors, such as a full disk, and a ROLLBACK
        // would then fail.
        if (m_open && m_db.isInTransaction())
            (void)m_db.execute(u"ROLLBACK"_s);
    }
    // IMMEDIATE takes the write lock at once, so no other connection can add rows between reading
    // the largest keys and inserting above them.
    bool begin(QString *error) { return m_open = m_db.execute(u"BEGIN IMMEDIATE"_s, error); }
    bool commit(QString *error)
    {
        // A failed COMMIT can leave the transaction open, so m_open stays set and the destructor
        // rolls back.
        if (!m_db.execute(u"COMMIT"_s, error))
            return false;
        m_open = false;
        return true;
    }

private:
    SqliteDatabase &m_db;
    bool m_open = false;
};
} // namespace

StoreWriter::StoreWriter(SqliteDatabase &database, const Schema &schema)
    : m_database(database)
    , m_schema(schema)
{
    // One empty slot per type, indexed by registrationIndex and filled on first use.
    m_statements.resize(schema.types().size());
}

// Defined here because destroying m_statements needs the complete TypeStatements.
StoreWriter::~StoreWriter() = default;

StoreWriter::TypeStatements *StoreWriter::statementsFor(const EntityType &type, QString *error)
{
    std::unique_ptr<TypeStatements> &slot = m_statements[size_t(type.registrationIndex)];
    if (slot)
        return slot.get();
    // Built aside and moved into the slot only when complete, so after a failed prepare the next
    // call starts again rather than finding half a set.
    auto statements = std::make_unique<TypeStatements>();
    const QString table = Sql::quoted(type.name);
    statements->insert = m_database.prepare(StoreSql::insertRow(type), error);
    statements->update = m_database.prepare(StoreSql::updateRow(type), error);
    statements->remove = m_database.prepare(u"DELETE FROM "_s + table + u" WHERE pk = ?"_s, error);
    // max(pk) is NULL for an empty table; coalesce makes it 0, so the first key is 1.
    statements->largestKey = m_database.prepare(u"SELECT coalesce(max(pk), 0) FROM "_s + table, error);
    if (!statements->insert || !statements->update || !statements->remove || !statements->largestKey)
        return nullptr;
    for (size_t r = 0; r < type.relations.size(); ++r) {
        const RelationDescriptor &relation = type.relations[r];
        if (!relation.isManyToMany())
            continue;
        // Both sides of a many-to-many relation share one join table, named from the side that
        // persists the link. From the other side, the owner is the target type and its relation is
        // found through inverseIndex.
        const EntityType &owner = relation.persistsLink ? type : *relation.targetType;
        const RelationDescriptor &ownerSide =
            relation.persistsLink ? relation : relation.targetType->relations[size_t(relation.inverseIndex)];
        const QString join = Sql::quoted(ownerSide.joinTableName(owner));
        if (relation.persistsLink) {
            TypeStatements::Join statementsOfJoin {
                int(r), m_database.prepare(u"DELETE FROM "_s + join + u" WHERE owner_key = ?"_s, error),
                m_database.prepare(u"INSERT INTO "_s + join + u" VALUES (?, ?)"_s, error)
            };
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
    // Kept in field order, since bindRow() finds a field's value by its position.
    for (const FieldDescriptor &field : type.fields)
        statements->scratch.emplace_back(field.type);
    slot = std::move(statements);
    return slot.get();
}

bool StoreWriter::assignKeys(const QList<PersistentModel *> &changed, QString *error)
{
    // Empty until a type's table has been asked, so each table is queried at most once per save.
    // With a largest key of 7, two new records get 8 and 9.
    std::vector<std::optional<qint64>> largest(m_statements.size());
    for (PersistentModel *record : changed) {
        if (record->m_persisted)
            continue;
        const EntityType &type = record->entityType();
        std::optional<qint64> &key = largest[size_t(type.registrationIndex)];
        if (!key) {
            TypeStatements *statements = statementsFor(type, error);
            if (!statements)
                return false;
            SqliteStatement &query = *statements->largestKey;
            const bool found = query.next(error);
            key = found ? query.columnInt64(0) : 0;
            // Ends the read after its value is copied out, leaving the statement ready for the
            // next save.
            query.reset();
            if (!found)
                return false;
        }
        // A table whose largest key is the last one a row can have takes no new row; the save
        // fails with the reason rather than wrap around onto a row that exists.
        if (*key == std::numeric_limits<qint64>::max()) {
            if (error)
                *error = u"The table %1 has no row key left for a new record."_s.arg(type.name);
            return false;
        }
        record->m_storeKey = ++*key;
    }
    return true;
}

bool StoreWriter::writeRecord(PersistentModel *record, QString *error)
{
    const EntityType &type = record->entityType();
    TypeStatements *statements = statementsFor(type, error);
    if (!statements)
        return false;
    // A persisted record updates its row and a new one inserts it; both statements take the same
    // parameters.
    SqliteStatement &row = record->m_persisted ? *statements->update : *statements->insert;
    bindRow(row, record, *statements);
    if (!row.run(error))
        return false;
    // A row that went missing from the file is written again under its key.
    if (record->m_persisted && m_database.changes() == 0) {
        // SQLite counts matched rows even when no value differs, so zero changes means the row is
        // gone.
        bindRow(*statements->insert, record, *statements);
        return statements->insert->run(error);
    }
    return true;
}

void StoreWriter::bindRow(SqliteStatement &row, PersistentModel *record, TypeStatements &statements)
{
    const EntityType &type = record->entityType();
    row.bindInt64(1, record->m_storeKey);
    // Parameter 1 is the key. With three fields, they take 2 to 4 and the first persisted to-one
    // link takes 5.
    int index = 2;
    for (size_t f = 0; f < type.fields.size(); ++f, ++index) {
        const FieldDescriptor &field = type.fields[f];
        void *value = statements.scratch[f].data();
        field.read(record, value);
        fieldCodec(field.type)->bind(row.handle(), index, value);
    }
    for (size_t r = 0; r < type.relations.size(); ++r) {
        const RelationDescriptor &relation = type.relations[r];
        // Must pick the same relations as StoreSql::columns(), or later links would land in the
        // wrong columns.
        if (relation.kind != RelationKind::ToOne || !relation.persistsLink)
            continue;
        // The target needs its key by now; assignKeys() has given one to new targets in the same
        // save.
        if (const PersistentModel *target = record->toOne(int(r)))
            row.bindInt64(index, target->m_storeKey);
        else
            row.bindNull(index);
        ++index;
    }
}

bool StoreWriter::writeJoins(PersistentModel *record, QString *error)
{
    TypeStatements *statements = statementsFor(record->entityType(), error);
    if (!statements)
        return false;
    for (TypeStatements::Join &join : statements->ownedJoins) {
        // The owner's rows are replaced as a whole: all are deleted, then one is inserted per
        // current target. An empty list leaves none.
        join.clearOwner->bindInt64(1, record->m_storeKey);
        if (!join.clearOwner->run(error))
            return false;
        for (const PersistentModel *target : record->toMany(join.relation)) {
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
    // A row already absent is no error, as the DELETE then just matches nothing.
    statements->remove->bindInt64(1, deletion.key);
    if (!statements->remove->run(error))
        return false;
    for (TypeStatements::Join &join : statements->ownedJoins) {
        join.clearOwner->bindInt64(1, deletion.key);
        if (!join.clearOwner->run(error))
            return false;
    }
    // The deleted record may also be the target of links owned by other records, so those join
    // rows go too.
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
    // A failure status is built before this object is destroyed, so it holds the failure kind from
    // before the rollback.
    Transaction transaction(m_database);
    if (!transaction.begin(&error) || !assignKeys(changed, &error))
        return StoreStatus::failure(error, m_database.lastFailureKind());
    // Keys were assigned before these deletions, so if the row with the largest key, say 9, is
    // deleted, a new record in the same save still gets 10.
    for (const StoreDeletion &deletion : deletions) {
        if (!deleteRow(deletion, &error))
            return StoreStatus::failure(error, m_database.lastFailureKind());
    }
    for (PersistentModel *record : changed) {
        // The two flags are independent: a record whose joins alone changed keeps its row
        // untouched.
        if (record->m_dirty && !writeRecord(record, &error))
            return StoreStatus::failure(error, m_database.lastFailureKind());
        if (record->m_joinDirty && !writeJoins(record, &error))
            return StoreStatus::failure(error, m_database.lastFailureKind());
    }
    if (!transaction.commit(&error))
        return StoreStatus::failure(error, m_database.lastFailureKind());
    return {};
}
