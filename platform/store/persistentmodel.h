#pragma once

#include "platform/store/entitytype.h"
#include "platform/store/linklist.h"

#include <QList>
#include <QObject>
#include <QUuid>
#include <array>
#include <span>

class ModelContext;

// Proof that the store loader is creating a record: only the loader can make one. A record
// created with it takes no fresh id and no defaults that cost work, since its row fills it.
class LoadingTag {
public:
    LoadingTag(const LoadingTag &) = delete;
    LoadingTag &operator=(const LoadingTag &) = delete;

private:
    friend class StoreLoader;
    LoadingTag() = default;
};

// The base of every stored record: its id, its place in a context, change tracking and the
// storage of its relations. A setter of a stored field compares, stores, marks the record changed
// and emits changed(); it does nothing else.
//
// Records are read-only in QML: their properties have no WRITE, and every edit goes through C++.
// An inserted record belongs to its context, which is its QObject parent, so QML's collector
// never frees one. A record enters a context only through ModelContext::insert(): neither an
// initialiser nor setting a relation inserts it, so a record built and dropped (a cancelled
// editor) leaves nothing behind. Relating an uninserted record to an inserted one shows it on
// the inserted side until it is inserted or destroyed.
class PersistentModel : public QObject {
    Q_OBJECT
    /// Upper-case text.
    Q_PROPERTY(QString id READ idForQml NOTIFY changed)

public:
    ~PersistentModel() override;

    [[nodiscard]] const EntityType &entityType() const { return m_type; }
    [[nodiscard]] QUuid id() const { return m_id; }
    void setId(const QUuid &id);
    // The stored field every record has first.
    [[nodiscard]] static FieldDescriptor idField();

    [[nodiscard]] ModelContext *modelContext() const { return m_context; }
    [[nodiscard]] bool isInserted() const { return m_context != nullptr; }
    [[nodiscard]] bool isDeleted() const { return m_deleted; }
    [[nodiscard]] bool hasChanges() const { return m_dirty; }
    // Orders the records of one type as their context lists them: earlier inserts first.
    [[nodiscard]] qint64 insertionOrder() const { return m_storeKey; }

    // Ask the memory system for what following the record's links reads, for a pass over many
    // records: first where its links are kept, then, once that has arrived, the links themselves.
    void prefetchLinkStorage() const { __builtin_prefetch(m_links.data()); }
    void prefetchLinks() const;

Q_SIGNALS:
    // Any stored field or relation of this record changed.
    void changed();

protected:
    explicit PersistentModel(EntityType &type);
    PersistentModel(EntityType &type, const LoadingTag &tag);

    // Whether linking this record to target through a to-one relation within its own type would
    // close a loop: target is this record or lies below it.
    [[nodiscard]] bool closesLoop(size_t relation, const PersistentModel &target) const;

    // Stores a field's new value; the property name reaches the context's change set.
    template<typename T> void assign(T &member, const T &value, const char *property)
    {
        if (member == value)
            return;
        member = value;
        markChanged(property);
    }
    // The same for a field kept as one bit of a word of flags.
    template<typename Word> void assignFlag(Word &flags, Word flag, bool value, const char *property)
    {
        if (bool(flags & flag) == value)
            return;
        flags ^= flag;
        markChanged(property);
    }

    // Relation storage, addressed by the index of the relation in entityType().relations.
    [[nodiscard]] PersistentModel *toOne(int relation) const;
    void setToOne(int relation, PersistentModel *target);
    [[nodiscard]] std::span<PersistentModel *const> toMany(int relation) const;
    void addToMany(int relation, PersistentModel *target);
    void removeFromMany(int relation, PersistentModel *target);
    void replaceToMany(int relation, const QList<PersistentModel *> &targets);

    // Asks the memory system for the members of a to-many side, once prefetchLinkStorage's
    // request has arrived.
    void prefetchToMany(int relation) const { LinkList::prefetch(m_links[size_t(relation)]); }

    template<typename T> [[nodiscard]] T *toOneAs(int relation) const { return static_cast<T *>(toOne(relation)); }
    template<typename T> [[nodiscard]] QList<T *> toManyAs(int relation) const
    {
        const std::span<PersistentModel *const> all = toMany(relation);
        QList<T *> result;
        result.reserve(qsizetype(all.size()));
        for (PersistentModel *record : all)
            result.append(static_cast<T *>(record));
        return result;
    }

    // property is the changed stored field, or null for a relation or an unknown change.
    void markChanged(const char *property = nullptr);

private:
    friend class ModelContext;
    friend class StoreLoader;
    friend class StoreWriter;

    [[nodiscard]] QString idForQml() const;
    // Tells an inserted record that its link to this one changed, so its side is written again.
    void relinked(size_t relation, PersistentModel *other);
    // Like markChanged, for this record's side of the relation with that index.
    void markRelinked(size_t relation);
    // Emits changed(), or tells the edit holding it back that there is a change to announce.
    void announceChange();

    // Raw link storage, below the bookkeeping of the relation setters: the loader and the context
    // use it to build and tear down both sides themselves.
    [[nodiscard]] bool isToMany(size_t relation) const;
    // The targets on this side of a relation of either kind.
    [[nodiscard]] std::span<PersistentModel *const> linked(size_t relation) const;
    [[nodiscard]] bool isLinked(size_t relation, const PersistentModel *target) const;
    // Makes target this side's to-one target, or appends it to this side's to-many list.
    void attach(size_t relation, PersistentModel *target);
    // Tells the contexts of both records that they are linked across a context's edge.
    void noteLinkOutside(PersistentModel &target);
    void detach(size_t relation, const PersistentModel *target);
    [[nodiscard]] QList<PersistentModel *> takeLinked(size_t relation);
    // Frees this record's links without touching the other sides; for a context going away whole.
    void releaseLinks();

    // One slot per relation of the type: a to-one slot holds its target, a to-many slot its
    // members as LinkList keeps them. Most records lead no others or one, so their links cost a
    // pointer per relation. The slots live in the record: an array of their own would cost a
    // pointer and a heap block's header, as much as the slots a type leaves unused.
    const EntityType &m_type;
    QUuid m_id;
    std::array<LinkList::Slot, maxRelationsPerType> m_links {};
    ModelContext *m_context = nullptr;
    qint64 m_storeKey = 0; // the row key, given at insert
    // One byte for the marks, so that a type's own small members fill the rest of the last word.
    bool m_dirty : 1 = false; // fields or to-one links changed since the last save
    bool m_joinDirty : 1 = false; // a many-to-many link this record owns changed
    bool m_persisted : 1 = false; // has a row in the file
    bool m_deleted : 1 = false;
    bool m_queuedDirty : 1 = false; // listed in the context's changed records
    bool m_linkedOutside : 1 = false; // has been linked to an uninserted record or one of another context
    bool m_linksReleased : 1 = false;
};
