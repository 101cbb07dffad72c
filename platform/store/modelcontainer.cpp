#include "modelcontainer.h"

#include "log.h"
#include "modelcontext.h"
#include "schema.h"
#include "sqlitedatabase.h"
#include "storeloader.h"
#include "storesql.h"
#include "storewriter.h"

#include <QCoreApplication>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
const QString metadataTable = u"quorvale_metadata"_s;

StoreResult<QString> singleText(SqliteDatabase &db, const QString &sql)
{
    QString error;
    auto statement = db.prepare(sql, &error);
    if (!statement)
        return StoreResult<QString>::failure(error);
    if (!statement->next(&error))
        return error.isEmpty() ? StoreResult<QString>(QString()) : StoreResult<QString>::failure(error);
    return statement->columnText(0);
}

// Steps that bring a store written by an older schema version up to the current one. The
// schema has had one version so far, so there is no step yet.
bool migrate(const QString &from, const QString &to, QString *error)
{
    if (from == to)
        return true;
    *error = u"the store was written with schema version "_s + from + u", which this build can't read (it knows "_s + to
        + u')';
    return false;
}
}

ModelContainer::ModelContainer(const Schema &schema, QString filePath, std::unique_ptr<SqliteDatabase> database)
    : m_schema(schema)
    , m_filePath(std::move(filePath))
    , m_database(std::move(database))
    , m_context(std::make_unique<ModelContext>(schema, std::make_unique<StoreWriter>(*m_database, schema)))
{
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (m_context->hasChanges())
                (void)m_context->save();
        });
    }
}

ModelContainer::~ModelContainer()
{
    // The context saves what is pending while the database is still open.
    m_context.reset();
}

StoreResult<std::unique_ptr<ModelContainer>> ModelContainer::open(const Schema &schema, const QString &filePath)
{
    using Result = StoreResult<std::unique_ptr<ModelContainer>>;
    if (!schema.problems().isEmpty())
        return Result::failure(u"invalid schema: "_s + schema.problems().join(u"; "_s));

    QString error;
    std::unique_ptr<SqliteDatabase> database = SqliteDatabase::open(filePath, &error);
    if (!database)
        return Result::failure(error);
    if (!filePath.isEmpty()) {
        // The first statement is where SQLite notices a file that is no database.
        const auto mode = singleText(*database, u"PRAGMA journal_mode=WAL"_s);
        if (!mode.isOk())
            return Result::failure(mode.error());
        if (mode.value().compare(u"wal"_s, Qt::CaseInsensitive) != 0)
            return Result::failure(u"the store can't use write-ahead logging ("_s + mode.value() + u')');
    }
    if (!database->execute(u"PRAGMA synchronous=NORMAL"_s, &error))
        return Result::failure(error);

    std::unique_ptr<ModelContainer> container(new ModelContainer(schema, filePath, std::move(database)));
    if (!container->prepareSchema(&error))
        return Result::failure(error);
    StoreLoader loader(*container->m_database, *container->m_context);
    if (!loader.load(&error))
        return Result::failure(u"the store can't be read: "_s + error);
    qCInfo(lcStore) << "opened" << (filePath.isEmpty() ? u"in-memory store"_s : filePath);
    return Result(std::move(container));
}

bool ModelContainer::prepareSchema(QString *error)
{
    SqliteDatabase &db = *m_database;
    if (!db.execute(u"CREATE TABLE IF NOT EXISTS "_s + metadataTable + u" (key TEXT PRIMARY KEY, value TEXT)"_s, error))
        return false;
    const auto stored = singleText(db, u"SELECT value FROM "_s + metadataTable + u" WHERE key = 'schemaVersion'"_s);
    if (!stored.isOk()) {
        *error = stored.error();
        return false;
    }
    if (!stored.value().isEmpty() && !migrate(stored.value(), m_schema.version(), error))
        return false;

    if (!db.execute(u"BEGIN IMMEDIATE"_s, error))
        return false;
    bool ok = true;
    for (const EntityType *type : m_schema.types()) {
        ok = ok && db.execute(StoreSql::createTable(*type), error);
        if (type->uniqueID) {
            ok = ok && db.execute(u"CREATE UNIQUE INDEX IF NOT EXISTS "_s + Sql::quoted(type->name + u"_id"_s) + u" ON "_s
                                      + Sql::quoted(type->name) + u" (id)"_s,
                                  error);
        }
        for (const RelationDescriptor &relation : type->relations) {
            if (relation.isManyToMany() && relation.persistsLink)
                ok = ok && db.execute(StoreSql::createJoinTable(*type, relation), error);
        }
        // A field added since the file was written becomes a new column with no value.
        QSet<QString> columns;
        if (ok) {
            auto info = db.prepare(u"PRAGMA table_info("_s + Sql::quoted(type->name) + u')', error);
            ok = info != nullptr;
            while (ok && info->next(error))
                columns.insert(info->columnText(1));
        }
        for (const StoreSql::Column &column : StoreSql::columns(*type)) {
            if (ok && !columns.contains(column.name))
                ok = db.execute(StoreSql::addColumn(*type, column), error);
        }
    }
    if (ok) {
        auto setVersion = db.prepare(u"INSERT OR REPLACE INTO "_s + metadataTable + u" VALUES ('schemaVersion', ?)"_s, error);
        ok = setVersion != nullptr;
        if (ok) {
            setVersion->bindText(1, m_schema.version());
            ok = setVersion->run(error);
        }
    }
    if (!ok || !db.execute(u"COMMIT"_s, error)) {
        (void)db.execute(u"ROLLBACK"_s);
        return false;
    }
    return true;
}
