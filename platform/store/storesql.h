#pragma once

#include <QList>
#include <QString>

struct EntityType;
struct RelationDescriptor;

// The SQL text of the store's tables, built from type, field and relation names only.
namespace StoreSql {
// One column of a record table: its bare name and its SQL type.
struct Column {
    QString name;
    QString sqlType;
};
// The columns in the order the loader and writer use: key, fields, then persisted to-one links.
[[nodiscard]] QList<Column> columns(const EntityType &type);
// The quoted column names of columns(), comma-separated.
[[nodiscard]] QString columnList(const EntityType &type);
[[nodiscard]] QString createTable(const EntityType &type);
// Row statements with one parameter per column of columns(), the key first (?1).
[[nodiscard]] QString insertRow(const EntityType &type);
[[nodiscard]] QString updateRow(const EntityType &type);
[[nodiscard]] QString addColumn(const EntityType &type, const Column &column);
[[nodiscard]] QString createJoinTable(const EntityType &owner, const RelationDescriptor &relation);
} // namespace StoreSql
