#include "core/services/sync/partnerholdings.h"

#include "core/models/activityevent.h"
#include "core/models/changelogentry.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/remotechange.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
using RecordKey = std::pair<QString, QUuid>;

// Whose the records are that one partner's sharing brought here.
struct Former {
    std::optional<QUuid> account;
    bool otherPartnersLeft = false;

    // Whether a record received with this owner is theirs.
    [[nodiscard]] bool owns(const std::optional<QUuid> &owner) const
    {
        return owner ? owner == account : !otherPartnersLeft;
    }
};

template<typename Record> QList<Record *> all(ModelContext &context)
{
    return context.fetch<Record>().valueOr({});
}

// What goes, each with its outbox rows.
class Release {
public:
    Release(const Former &former, ModelContext &context)
        : m_former(former)
        , m_context(context)
    {
    }

    void run()
    {
        for (TaskItem *task : all<TaskItem>(m_context)) {
            if (task->receivedFromPartner() && m_former.owns(task->partnerAccountID()))
                dropTask(*task);
        }
        for (TaskList *list : all<TaskList>(m_context)) {
            if (list->receivedFromPartner() && m_former.owns(list->partnerAccountID()))
                dropList(*list);
        }
        for (Habit *habit : all<Habit>(m_context)) {
            if (habit->receivedFromPartner() && m_former.owns(habit->partnerAccountID()))
                drop(SyncKind::habit.toString(), habit);
        }
        // Their comments on the user's own tasks are theirs too.
        for (TaskComment *comment : all<TaskComment>(m_context)) {
            if (comment->receivedFromPartner() && m_former.owns(comment->authorID()))
                drop(SyncKind::comment.toString(), comment);
        }
        // Their tags and folders came with what used them, and go with it.
        for (Tag *tag : all<Tag>(m_context)) {
            if (tag->receivedFromPartner() && tag->tasks().isEmpty())
                drop(SyncKind::tag.toString(), tag);
        }
        for (ListGroup *group : all<ListGroup>(m_context)) {
            if (group->receivedFromPartner() && group->lists().isEmpty())
                drop(SyncKind::group.toString(), group);
        }
        for (SharedBusyBlock *block : all<SharedBusyBlock>(m_context)) {
            if (m_former.owns(block->ownerAccountID()))
                m_context.remove(block);
        }
        for (ActivityEvent *entry : all<ActivityEvent>(m_context)) {
            if (entry->authorID() && m_former.owns(entry->authorID()))
                drop(SyncKind::activity.toString(), entry);
        }
        dropRows();
    }

    // How many of their tasks, lists and habits went.
    [[nodiscard]] qsizetype count() const { return m_count; }

private:
    // A task of theirs goes with its own subtasks and comments; the user's stay, let go of.
    void dropTask(TaskItem &task)
    {
        if (m_dropped.contains({ SyncKind::task.toString(), task.id() }))
            return;
        for (TaskItem *subtask : task.subtasks()) {
            if (subtask->receivedFromPartner())
                dropTask(*subtask);
            else
                subtask->setParentTask(nullptr);
        }
        for (TaskComment *comment : task.comments()) {
            if (comment->receivedFromPartner())
                drop(SyncKind::comment.toString(), comment);
            else
                comment->setTask(nullptr);
        }
        drop(SyncKind::task.toString(), &task);
    }

    // A list of theirs goes with their tasks in it; the user's own tasks in it stay, in no list.
    void dropList(TaskList &list)
    {
        for (TaskItem *task : list.tasks()) {
            if (task->receivedFromPartner())
                dropTask(*task);
            else
                task->setList(nullptr);
        }
        drop(SyncKind::list.toString(), &list);
    }

    void drop(const QString &kind, PersistentModel *record)
    {
        if (m_dropped.contains({ kind, record->id() }))
            return;
        m_dropped.insert({ kind, record->id() });
        m_context.remove(record);
        if (kind == SyncKind::task || kind == SyncKind::list || kind == SyncKind::habit)
            ++m_count;
    }

    // The rows that remember what went, and the partner's changes kept aside for a list to come
    // back, which hold what they shared.
    void dropRows()
    {
        for (ChangeLogEntry *row : all<ChangeLogEntry>(m_context)) {
            if (m_dropped.contains({ row->entityKind(), row->entityID() })
                || (row->keptAside() && keptFromFormer(*row)))
                m_context.remove(row);
        }
    }

    [[nodiscard]] bool keptFromFormer(const ChangeLogEntry &row) const
    {
        const std::optional<QJsonObject> object =
            row.payloadData() ? SyncJson::decodeObject(*row.payloadData()) : std::nullopt;
        const std::optional<RemoteChange> change = object ? RemoteChange::fromJson(*object) : std::nullopt;
        return !change || m_former.owns(change->authorID);
    }

    const Former &m_former;
    ModelContext &m_context;
    QSet<RecordKey> m_dropped;
    qsizetype m_count = 0;
};
} // namespace

void PartnerHoldings::release(PartnerLink &link, bool otherPartnersLeft, ModelContext &context)
{
    const Former former { link.partnerAccountID(), otherPartnersLeft };
    Release release(former, context);
    release.run();
    link.setStatus(u"revoked"_s);
    const QString detail = release.count() == 0
        ? QString()
        : QCoreApplication::translate("PartnerHoldings", "%n item(s) they shared left this computer", nullptr,
                                      int(release.count()));
    // The entry is the user's to read and nobody's to receive: no one shares with them now.
    const UserAccount *account =
        link.partnerAccountID() ? context.find<UserAccount>(*link.partnerAccountID()) : nullptr;
    const QString name = account && !account->displayName().isEmpty() ? account->displayName() : link.partnerEmail();
    ActivityLogger::log(u"partner"_s, link.id(), name, ActivityLogger::Action::disconnected, detail, false, context);
}
