#pragma once

#include "platform/store/entitytype.h"

#include <QString>
#include <vector>

// The record types of one store, in registration order, with their version. Building a schema
// resolves every relation's inverse and checks each type's field table against its meta-object.
class Schema {
public:
    Schema(QString version, std::vector<EntityType *> types);

    [[nodiscard]] const QString &version() const { return m_version; }
    [[nodiscard]] const std::vector<EntityType *> &types() const { return m_types; }
    // Empty when the schema is sound; otherwise what is wrong with it (unknown field kinds,
    // relations without an inverse, properties and field tables that disagree).
    [[nodiscard]] const QStringList &problems() const { return m_problems; }

private:
    void describe(EntityType &type);
    void checkFields(const EntityType &type);

    QString m_version;
    std::vector<EntityType *> m_types;
    QStringList m_problems;
};
