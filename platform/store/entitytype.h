#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QString>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class LoadingTag;
class QObject;
class PersistentModel;
struct EntityType;

// Records keep their link slots inline, as many as the type with the most relations has.
inline constexpr std::size_t maxRelationsPerType = 5;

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

template<typename> struct MemberPointer;
template<typename Record, typename Value> struct MemberPointer<Value Record::*> {
    using RecordType = Record;
    using ValueType = Value;
};

// A stored field: its column name, its C++ type and direct access to the member that holds it.
// Each record type lists its fields in a table; building the schema checks that table against
// the type's read-only properties, so a field can't be forgotten on either side.
struct FieldDescriptor {
    QString name;
    QMetaType type;
    void (*readValue)(const QObject *record, void *value) = nullptr;
    void (*writeValue)(QObject *record, void *value) = nullptr;

    // Copies the field into *value, an instance of type.
    void read(QObject *record, void *value) const { readValue(record, value); }
    // Moves *value into the field as it comes from the file: nothing is recorded as changed.
    void write(QObject *record, void *value) const { writeValue(record, value); }

    // The field held in Member, a pointer to a data member of a record type.
    template<auto Member> [[nodiscard]] static FieldDescriptor of(QString name)
    {
        using Record = typename MemberPointer<decltype(Member)>::RecordType;
        using Value = typename MemberPointer<decltype(Member)>::ValueType;
        return FieldDescriptor {
            std::move(name),
            QMetaType::fromType<Value>(),
            [](const QObject *record, void *value) {
                *static_cast<Value *>(value) = static_cast<const Record *>(record)->*Member;
            },
            [](QObject *record, void *value) {
                static_cast<Record *>(record)->*Member = std::move(*static_cast<Value *>(value));
            },
        };
    }

    // A std::optional<QDateTime> field held in a plain QDateTime member, invalid when absent: the
    // store writes an invalid instant as absent anyway, and the plain form takes half the room.
    template<auto Member> [[nodiscard]] static FieldDescriptor ofOptionalDateTime(QString name)
    {
        using Record = typename MemberPointer<decltype(Member)>::RecordType;
        static_assert(std::is_same_v<typename MemberPointer<decltype(Member)>::ValueType, QDateTime>);
        return FieldDescriptor {
            std::move(name),
            QMetaType::fromType<std::optional<QDateTime>>(),
            [](const QObject *record, void *value) {
                const QDateTime &held = static_cast<const Record *>(record)->*Member;
                *static_cast<std::optional<QDateTime> *>(value) = held.isValid() ? std::optional(held) : std::nullopt;
            },
            [](QObject *record, void *value) {
                std::optional<QDateTime> &loaded = *static_cast<std::optional<QDateTime> *>(value);
                static_cast<Record *>(record)->*Member = loaded ? std::move(*loaded) : QDateTime();
            },
        };
    }

    // A bool field kept as the bit Flag of the word of flags Member, so that a record with many
    // such fields pays a bit for each rather than a byte.
    template<auto Member, auto Flag> [[nodiscard]] static FieldDescriptor ofFlag(QString name)
    {
        using Record = typename MemberPointer<decltype(Member)>::RecordType;
        using Word = typename MemberPointer<decltype(Member)>::ValueType;
        static_assert(std::is_unsigned_v<Word>);
        return FieldDescriptor {
            std::move(name),
            QMetaType::fromType<bool>(),
            [](const QObject *record, void *value) {
                *static_cast<bool *>(value) = (static_cast<const Record *>(record)->*Member & Word(Flag)) != 0;
            },
            [](QObject *record, void *value) {
                Word &flags = static_cast<Record *>(record)->*Member;
                flags = *static_cast<const bool *>(value) ? Word(flags | Word(Flag)) : Word(flags & ~Word(Flag));
            },
        };
    }

    // A field held in a block of rarely set fields that Block (a std::unique_ptr member of the
    // record) owns: the block is made when one of its fields first gets a value other than the
    // default, so records that set none of them pay a pointer.
    template<auto Block, auto Member> [[nodiscard]] static FieldDescriptor ofRare(QString name)
    {
        using Record = typename MemberPointer<decltype(Block)>::RecordType;
        using Holder = typename MemberPointer<decltype(Block)>::ValueType;
        using Value = typename MemberPointer<decltype(Member)>::ValueType;
        return FieldDescriptor {
            std::move(name),
            QMetaType::fromType<Value>(),
            [](const QObject *record, void *value) {
                const Holder &block = static_cast<const Record *>(record)->*Block;
                *static_cast<Value *>(value) = block ? (*block).*Member : Value();
            },
            [](QObject *record, void *value) {
                Holder &block = static_cast<Record *>(record)->*Block;
                Value &loaded = *static_cast<Value *>(value);
                if (!block) {
                    if (loaded == Value())
                        return;
                    block = std::make_unique<typename Holder::element_type>();
                }
                (*block).*Member = std::move(loaded);
            },
        };
    }
};

// What the store knows about one record type.
struct EntityType {
    QString name;
    const QMetaObject *metaObject = nullptr;
    std::function<PersistentModel *()> create;
    // Creates an empty record for the loader to fill from a row.
    PersistentModel *(*load)(const LoadingTag &tag) = nullptr;
    std::vector<FieldDescriptor> fields; // the id first, then the type's own fields in declaration order
    std::vector<RelationDescriptor> relations;
    bool uniqueID = false;

    int registrationIndex = -1;

    [[nodiscard]] int relationIndex(const QString &relationName) const;
    // Finds each relation's target type and inverse; records call it so that relations work
    // before any schema is built.
    void resolveRelations();

    template<typename T>
    static EntityType make(const QString &name, std::vector<FieldDescriptor> fields,
                           std::vector<RelationDescriptor> relations, bool uniqueID = false)
    {
        EntityType type;
        type.name = name;
        type.metaObject = &T::staticMetaObject;
        type.create = [] { return static_cast<PersistentModel *>(new T()); };
        type.load = [](const LoadingTag &tag) { return static_cast<PersistentModel *>(new T(tag)); };
        type.fields.reserve(fields.size() + 1);
        type.fields.push_back(T::idField());
        std::move(fields.begin(), fields.end(), std::back_inserter(type.fields));
        if (relations.size() > maxRelationsPerType)
            qFatal("%s has more relations than a record has link slots", qPrintable(name));
        type.relations = std::move(relations);
        type.uniqueID = uniqueID;
        return type;
    }
};
