#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

// What a partner may read of the change rows, as the sync services keep it: their own rows and
// the rows of the records they own, and of everyone else's only what is shared (a shared task,
// the tasks of a shared list, the comments of either, a shared habit or activity entry, a busy
// shadow, the author's own account). Each push is judged as it is stored, after the whole push is
// taken in, so a list shared in the same push lets its tasks through. Whether a record is shared,
// and a task's list, are as the newest edit of each left them (by the times the rows carry), so
// an older edit sent late never shares again what a newer one stopped sharing. A record that stops
// being shared reaches those who saw it as a delete, with none of its new content, and none of its
// earlier shared versions reaches anyone any more: a partner who connects later reads only the
// delete. A list takes the tasks it alone shared, and their comments, with it. A task shared on
// its own reaches partners without its list and tags. A current partner's rows of someone else's
// task, habit or list reach its owner while the owner shares it, and change nothing of what it
// shares: they reach the owner without their sharing members, folder or pin (an unshare dated by
// the server), without a list that the owner does not share, and of a list with its name, colour
// and symbol alone (or as its delete: they left it). An account record is the account's of its id, whoever wrote it
// first. Any other id may name more than one record: a writer who owns none of that id edits the record of a current
// partner who does, edits nothing of a former partner's that she shares (so that once paired
// again, their edits reach her), and otherwise makes one of their own, so that knowing an id takes
// nothing from its owner. What is shared is judged by the owner's view alone:
// the viewer's own record of an id, else a current partner's.
class SharingLedger {
public:
    // Whether two accounts are actively paired now.
    using Paired = std::function<bool(const QUuid &, const QUuid &)>;

    // Whether two accounts are paired now, and whether they were paired once and no longer are.
    SharingLedger(Paired paired, Paired pairedBefore)
        : m_paired(std::move(paired))
        , m_pairedBefore(std::move(pairedBefore))
    {
    }

    // Takes in one push's rows, all stored already, each with its "id" and "author_id".
    void record(const QList<QJsonObject> &rows);
    // The row as the reader sees it: unchanged, turned into a delete, or none. The caller has
    // checked that the reader is the author or actively paired with them.
    [[nodiscard]] std::optional<QJsonObject> asReadBy(const QJsonObject &row, const QUuid &reader) const;

private:
    enum class Verdict { Shown, Withdrawn, Hidden };
    // One owner's record of an id.
    struct Key {
        QString kind;
        QUuid id;
        QUuid owner;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.kind, key.id, key.owner); }
    };
    // A member as its newest edit left it.
    template<typename Value> struct Edited {
        Value value {};
        std::optional<qint64> at;
    };
    struct TaskState {
        Edited<std::optional<QUuid>> list;
        Edited<bool> sharedItself;
    };
    // The owner's newest edit of a record and her newest delete of it.
    struct Life {
        std::optional<qint64> editedAt;
        std::optional<qint64> deletedAt;
    };

    void takeIn(const QJsonObject &row);
    // A current partner of the writer who owns a record of the id, one who shows it first.
    [[nodiscard]] std::optional<QUuid> partnerOwner(const QString &kind, const QUuid &id, const QUuid &writer) const;
    // A former partner of the writer who shows her record of the id.
    [[nodiscard]] std::optional<QUuid> formerPartnerOwner(const QString &kind, const QUuid &id,
                                                          const QUuid &writer) const;
    // The owner whose record a viewer judges an id by: the viewer where they own one, else a current
    // partner who does; none for an id nobody the viewer knows owns.
    [[nodiscard]] std::optional<QUuid> ownerFor(const QString &kind, const QUuid &id, const QUuid &viewer) const;
    // The record the row is of, as takeIn() found it.
    [[nodiscard]] Key recordOf(const QJsonObject &row) const;
    // Whether the account owns a record of the id.
    [[nodiscard]] bool owns(const QString &kind, const QUuid &id, const QUuid &account) const;
    // Whether the row's author owns the record it is of.
    [[nodiscard]] bool isByOwner(const Key &key, const QJsonObject &row) const;
    // Whether the list is shared as its owner for the viewer sees it.
    [[nodiscard]] bool listIsShared(const QUuid &list, const QUuid &viewer) const;
    // A partner's edit as the record's owner reads it (see above).
    [[nodiscard]] QJsonObject asOwnerReads(const Key &key, const QJsonObject &row) const;
    // The owner's task as partners read it: one shared on its own names neither its list nor its tags.
    [[nodiscard]] QJsonObject asPartnersRead(const Key &key, const QJsonObject &row) const;
    [[nodiscard]] Verdict judge(const QJsonObject &row);
    [[nodiscard]] bool isShared(const Key &key, const QJsonObject &payload, const QUuid &author) const;
    [[nodiscard]] bool taskIsShared(const Key &task) const;
    // Takes back what partners hold of the owner's only through her list.
    void withdrawHeldThrough(const Key &list);

    Paired m_paired;
    Paired m_pairedBefore;
    // Whether each list and habit is shared.
    QHash<Key, Edited<bool>> m_shared;
    QHash<Key, TaskState> m_tasks;
    QHash<Key, Life> m_lives;
    // The task each comment is on, by the comment.
    QHash<Key, QUuid> m_commentTasks;
    // The owner's newest row of each record.
    QHash<Key, QString> m_newestRows;
    // Who owns a record of each id, by kind and id, first writer first.
    QHash<std::pair<QString, QUuid>, QList<QUuid>> m_owners;
    // The record each row is of, by row id.
    QHash<QString, Key> m_records;
    // The records partners have been shown and not yet told to drop.
    QSet<Key> m_shown;
    // The records whose newest row partners read with its content: only their shared versions are
    // read at all.
    QSet<Key> m_sharedNow;
    QHash<QString, Verdict> m_verdicts;
    // The rows of partners' edits that reach the record's owner.
    QSet<QString> m_toOwner;
};
