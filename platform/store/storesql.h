#pragma once

#include <QString>

struct EntityType;
struct RelationDescriptor;

// The SQL text of the store's tables, built from type, field and relation names only.
namespace StoreSql {
inline constexpr auto keyColumn = "pk";
[[nodiscard]] QString linkColumn(const RelationDescriptor &relation);
[[nodiscard]] QString createTable(const EntityType &type);
[[nodiscard]] QString createJoinTable(const EntityType &owner, const RelationDescriptor &relation);
// Columns in the order the loader and writer use: key, fields, then persisted to-one links.
[[nodiscard]] QString columnList(const EntityType &type);
[[nodiscard]] int columnCount(const EntityType &type);
}
