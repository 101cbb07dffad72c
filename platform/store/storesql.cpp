#include "storesql.h"

#include "entitytype.h"
#include "fieldcodec.h"
#include "sqlitedatabase.h"

using namespace Qt::StringLiterals;

QString StoreSql::linkColumn(const RelationDescriptor &relation)
{
    return relation.name + u"_key"_s;
}

QString StoreSql::columnList(const EntityType &type)
{
    QStringList columns{QString::fromLatin1(keyColumn)};
    for (const FieldDescriptor &field : type.fields)
        columns.append(Sql::quoted(field.name));
    for (const RelationDescriptor &relation : type.relations) {
        if (relation.kind == RelationKind::ToOne && relation.persistsLink)
            columns.append(Sql::quoted(linkColumn(relation)));
    }
    return columns.join(u", "_s);
}

int StoreSql::columnCount(const EntityType &type)
{
    int count = 1 + int(type.fields.size());
    for (const RelationDescriptor &relation : type.relations)
        count += relation.kind == RelationKind::ToOne && relation.persistsLink ? 1 : 0;
    return count;
}

QString StoreSql::createTable(const EntityType &type)
{
    QStringList columns{QString::fromLatin1(keyColumn) + u" INTEGER PRIMARY KEY"_s};
    for (const FieldDescriptor &field : type.fields)
        columns.append(Sql::quoted(field.name) + u' ' + QString::fromLatin1(fieldCodec(field.type)->sqlType));
    for (const RelationDescriptor &relation : type.relations) {
        if (relation.kind == RelationKind::ToOne && relation.persistsLink)
            columns.append(Sql::quoted(linkColumn(relation)) + u" INTEGER"_s);
    }
    return u"CREATE TABLE IF NOT EXISTS "_s + Sql::quoted(type.name) + u" ("_s + columns.join(u", "_s) + u')';
}

QString StoreSql::createJoinTable(const EntityType &owner, const RelationDescriptor &relation)
{
    const QString table = Sql::quoted(relation.joinTableName(owner));
    return u"CREATE TABLE IF NOT EXISTS "_s + table + u" (owner_key INTEGER NOT NULL, target_key INTEGER NOT NULL); "_s
        + u"CREATE INDEX IF NOT EXISTS "_s + Sql::quoted(relation.joinTableName(owner) + u"_owner"_s) + u" ON "_s + table
        + u" (owner_key); CREATE INDEX IF NOT EXISTS "_s + Sql::quoted(relation.joinTableName(owner) + u"_target"_s)
        + u" ON "_s + table + u" (target_key)"_s;
}
