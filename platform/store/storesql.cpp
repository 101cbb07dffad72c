/*
 * Turns entity and relation descriptors into the SQL text that creates, extends and writes their
 * tables. Both the table definition and the row statements take their columns from columns(), so
 * parameter n of a row statement is entry n - 1 of that list. Names from the descriptors go
 * through Sql::quoted, and nothing here runs the SQL.
 */
#include "platform/store/storesql.h"

#include "platform/store/entitytype.h"
#include "platform/store/fieldcodec.h"
#include "platform/store/sqlitedatabase.h"

using namespace Qt::StringLiterals;

QList<StoreSql::Column> StoreSql::columns(const EntityType &type)
{
    // The key must stay first: updateRow() skips entry 0 and matches it as ?1.
    QList<Column> columns { { u"pk"_s, u"INTEGER PRIMARY KEY"_s } };
    for (const FieldDescriptor &field : type.fields)
        columns.append({ field.name, QString::fromLatin1(fieldCodec(field.type)->sqlType) });
    for (const RelationDescriptor &relation : type.relations) {
        if (relation.kind == RelationKind::ToOne && relation.persistsLink)
            columns.append({ relation.name + u"_key"_s, u"INTEGER"_s });
    }
    return columns;
}

QString StoreSql::columnList(const EntityType &type)
{
    QStringList names;
    for (const Column &column : columns(type))
        names.append(Sql::quoted(column.name));
    return names.join(u", "_s);
}

QString StoreSql::createTable(const EntityType &type)
{
    QStringList definitions;
    for (const Column &column : columns(type))
        definitions.append(Sql::quoted(column.name) + u' ' + column.sqlType);
    return u"CREATE TABLE IF NOT EXISTS "_s + Sql::quoted(type.name) + u" ("_s + definitions.join(u", "_s) + u')';
}

QString StoreSql::insertRow(const EntityType &type)
{
    // SQLite numbers bare ? marks from 1, left to right, so an insert takes the same bindings as
    // updateRow().
    const QStringList placeholders(columns(type).size(), u"?"_s);
    return u"INSERT INTO "_s + Sql::quoted(type.name) + u" ("_s + columnList(type) + u") VALUES ("_s
        + placeholders.join(u", "_s) + u')';
}

QString StoreSql::updateRow(const EntityType &type)
{
    const QList<Column> all = columns(type);
    QStringList assignments;
    // Columns pk, name, size give SET name = ?2, size = ?3, with ?1 left for the key.
    for (qsizetype i = 1; i < all.size(); ++i)
        assignments.append(Sql::quoted(all[i].name) + u" = ?"_s + QString::number(i + 1));
    return u"UPDATE "_s + Sql::quoted(type.name) + u" SET "_s + assignments.join(u", "_s) + u" WHERE pk = ?1"_s;
}

QString StoreSql::addColumn(const EntityType &type, const Column &column)
{
    return u"ALTER TABLE "_s + Sql::quoted(type.name) + u" ADD COLUMN "_s + Sql::quoted(column.name) + u' '
        + column.sqlType;
}

QString StoreSql::createJoinTable(const EntityType &owner, const RelationDescriptor &relation)
{
    const QString table = Sql::quoted(relation.joinTableName(owner));
    // Three statements in one string, so the caller must run them all. Nothing makes a pair
    // unique; the indexes serve lookups from either side.
    return u"CREATE TABLE IF NOT EXISTS "_s + table + u" (owner_key INTEGER NOT NULL, target_key INTEGER NOT NULL); "_s
        + u"CREATE INDEX IF NOT EXISTS "_s + Sql::quoted(relation.joinTableName(owner) + u"_owner"_s) + u" ON "_s
        + table + u" (owner_key); CREATE INDEX IF NOT EXISTS "_s
        + Sql::quoted(relation.joinTableName(owner) + u"_target"_s) + u" ON "_s + table + u" (target_key)"_s;
}
