#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QString>

#include <functional>
#include <vector>

class PersistentModel;
struct EntityType;

enum class DeleteRule { Nullify, Cascade };
enum class RelationKind { ToOne, ToMany };

// One side of a relation pair. The store keeps both sides in step and applies the delete rule
// of the side being deleted.
struct RelationDescriptor {
    QString name;
    RelationKind kind = RelationKind::ToOne;
    EntityType &(*target)() = nullptr;
    QString inverse;
    DeleteRule deleteRule = DeleteRule::Nullify;

    // Resolved when the schema is built.
    int inverseIndex = -1;
    const EntityType *targetType = nullptr;

    // Whether this side carries the persisted link: the to-one side of a one-to-many pair, or the
    // first-declared side of a many-to-many pair (which owns the join table).
    bool persistsLink = false;
    [[nodiscard]] bool isManyToMany() const;
    [[nodiscard]] QString joinTableName(const EntityType &owner) const;
};

// A stored field, derived from a writable Q_PROPERTY that is not a relation.
struct FieldDescriptor {
    QString name;
    int propertyIndex = -1; // absolute index in the record's meta-object
    QMetaType type;
    // The class that declares the property and the index within it: reads and writes go straight
    // to its generated accessors instead of walking the qt_metacall chain.
    const QMetaObject *declaringMetaObject = nullptr;
    int localIndex = -1;

    void read(QObject *record, void *value) const;
    void write(QObject *record, void *value) const;
};

// What the store knows about one record type.
struct EntityType {
    QString name;
    const QMetaObject *metaObject = nullptr;
    std::function<PersistentModel *()> create;
    std::vector<RelationDescriptor> relations;
    bool uniqueID = false;

    std::vector<FieldDescriptor> fields; // filled from the meta-object when the schema is built
    int registrationIndex = -1;

    [[nodiscard]] int relationIndex(const QString &relationName) const;
    // Finds each relation's target type and inverse; records call it so that relations work
    // before any schema is built.
    void resolveRelations();

    template<typename T>
    static EntityType make(const QString &name, std::vector<RelationDescriptor> relations, bool uniqueID = false)
    {
        EntityType type;
        type.name = name;
        type.metaObject = &T::staticMetaObject;
        type.create = [] { return static_cast<PersistentModel *>(new T()); };
        type.relations = std::move(relations);
        type.uniqueID = uniqueID;
        return type;
    }
};
