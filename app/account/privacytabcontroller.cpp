/*
 * Feeds the sharing tab with partner cards, the list of shared items and the texts about what is
 * shared. attach() wires the engine, the settings and the store to this object and then builds
 * both lists once. From then on, partner changes and published store changes rebuild the affected
 * list, and the changed signal makes the derived texts be read again. The engine, settings and
 * context must be attached before the other methods are called, as they dereference them
 * unchecked.
 */
#include "app/account/privacytabcontroller.h"

#include "app/account/incominginvitecontroller.h"
#include "app/account/partnercardcontroller.h"
#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/models/habit.h"
#include "core/models/partnerlink.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/partnerreconciliation.h"
#include "core/services/sync/syncengine.h"
#include "core/services/tasks/taskactions.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace {
// The connection status that makes rebuildCards() show an invitation instead of a partner card,
// and partnerFooter() choose its text for a waiting invitation.
const QString incomingInvitation = u"invited-incoming"_s;

// Returns null for a missing id, for no match and for a failed fetch alike; partner cards cope
// with a null account.
UserAccount *accountWithID(ModelContext &context, const std::optional<QUuid> &id)
{
    if (!id)
        return nullptr;
    FetchDescriptor<UserAccount> byID;
    byID.predicate = [id](const UserAccount &a) { return a.id() == *id; };
    byID.limit = 1;
    const QList<UserAccount *> rows = context.fetch(byID).valueOr({});
    return rows.isEmpty() ? nullptr : rows.first();
}

// Lists the user shares, leaving out those received from a partner, in their sort order. A failed
// fetch reads as no lists.
QList<TaskList *> sharedListsOf(ModelContext &context)
{
    FetchDescriptor<TaskList> shared;
    shared.predicate = [](const TaskList &l) { return l.isShared() && !l.receivedFromPartner(); };
    shared.sortBy = { SortDescriptor<TaskList>::by(&TaskList::sortOrder) };
    return context.fetch(shared).valueOr({});
}

QList<TaskItem *> sharedTasksOf(ModelContext &context)
{
    FetchDescriptor<TaskItem> shared;
    shared.predicate = [](const TaskItem &t) {
        // Subtasks are left out, so a shared parent appears as one row and counts once; tasks in
        // the trash don't count either.
        return t.isShared() && !t.receivedFromPartner() && !t.parentTask() && !t.isInTrash();
    };
    shared.sortBy = { SortDescriptor<TaskItem>::by(&TaskItem::modifiedAt, Qt::DescendingOrder) };
    return context.fetch(shared).valueOr({});
}
} // namespace

PrivacyTabController::PrivacyTabController(QObject *parent)
    : QObject(parent)
{
}

PrivacyTabController::PrivacyTabController(SyncEngine &engine, SettingsStore &settings, ModelContext &context,
                                           QObject *parent)
    : QObject(parent)
{
    attach(engine, settings, context);
}

void PrivacyTabController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.syncEngine(), services.settings(), services.context());
}

// Reached from the constructor that takes the services or from classBegin(). It isn't made to run
// twice, as a second call would double the connections.
void PrivacyTabController::attach(SyncEngine &engine, SettingsStore &settings, ModelContext &context)
{
    m_engine = &engine;
    m_settings = &settings;
    m_context = &context;
    connect(&engine, &SyncEngine::partnerChanged, this, &PrivacyTabController::onPartnersChanged);
    connect(&engine, &SyncEngine::sessionChanged, this, &PrivacyTabController::changed);
    // The four signals need one common type to form this list; a setting with a different signal
    // signature has to be connected separately.
    for (auto signal : { &SettingsStore::shareNewItemsByDefaultChanged, &SettingsStore::shareCompletedHistoryChanged,
                         &SettingsStore::shareHabitsChanged, &SettingsStore::shareFocusStatsChanged })
        connect(&settings, signal, this, &PrivacyTabController::changed);
    // Rebuilds only what the change set touches: links and accounts affect the cards, while lists,
    // tasks and habits affect the shared items. changed is emitted for any change set, since texts
    // such as currentlySharingText() query the store.
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(PartnerLink::staticEntityType()) || changes.touches(UserAccount::staticEntityType()))
            rebuildCards();
        if (changes.touches(TaskList::staticEntityType()) || changes.touches(TaskItem::staticEntityType())
            || changes.touches(Habit::staticEntityType()))
            rebuildSharedItems();
        Q_EMIT changed();
    });
    // Rows hold either a TaskList or a TaskItem. What isn't a list is cast to a task without a
    // check, so rebuildSharedItems() must not add a third type unless these role functions are
    // extended.
    m_sharedItems.addRole<PersistentModel>("title", [](const PersistentModel &record) -> QVariant {
        if (const auto *list = qobject_cast<const TaskList *>(&record))
            return list->name().isEmpty() ? tr("Untitled List") : list->name();
        const auto &task = static_cast<const TaskItem &>(record);
        return task.title().isEmpty() ? tr("Untitled Task") : task.title();
    });
    m_sharedItems.addRole<PersistentModel>("subtitle", [](const PersistentModel &record) -> QVariant {
        // For a list the second line counts its open tasks; for a task it names the list it
        // belongs to, or is empty without one.
        if (const auto *list = qobject_cast<const TaskList *>(&record))
            return tr("%n open task(s)", nullptr, int(list->activeTaskCount()));
        const TaskList *list = static_cast<const TaskItem &>(record).list();
        return list ? list->name() : QString();
    });
    m_sharedItems.addRole<PersistentModel>("symbol", [](const PersistentModel &record) -> QVariant {
        if (const auto *list = qobject_cast<const TaskList *>(&record))
            return list->icon();
        return u"checkmark.circle"_s;
    });
    m_sharedItems.addRole<PersistentModel>("dividerBefore", [this](const PersistentModel &record) -> QVariant {
        // Depends on the row's position, not on the record: row 0 gets no divider, each later one
        // does.
        return m_sharedItems.rowOf(&record) > 0;
    });
    // The first fill, needed because the connections above only react to later changes.
    rebuildCards();
    rebuildSharedItems();
}

// Starts the refresh without waiting for it. The small coroutine takes over the task as its
// parameter, and new partners come in through partnerChanged.
void PrivacyTabController::refreshPartners()
{
    [](QCoro::Task<> refreshing) -> QCoro::Task<> {
        co_await std::move(refreshing);
    }(m_engine->refreshPartnerState(true));
}

void PrivacyTabController::onPartnersChanged()
{
    rebuildCards();
    Q_EMIT changed();
}

// Builds the full set of rows anew but reuses controllers by key and kind. With connections X
// (incoming) and Y (matching link L1) and a further link L2, the rows are the invitation X, then
// the partner cards L1 and L2.
void PrivacyTabController::rebuildCards()
{
    const QList<PartnerConnection> connections = m_engine->partnerConnections();
    const QList<PartnerLink *> links = m_context->fetch<PartnerLink>().valueOr({});
    QList<PartnerCardsModel::Card> cards;
    // A partner card belongs to its link, so it lives on while its pair comes and goes.
    const auto partnerCard = [&](PartnerLink *link, UserAccount *account,
                                 const std::optional<PartnerConnection> &connection) {
        // The key is the link's id, not the connection's, because a link without a connection
        // needs a card too.
        const QString key = UuidText::format(link->id());
        auto *card = qobject_cast<PartnerCardController *>(m_partners.find(key, PartnerCardsModel::Kind::Partner));
        if (!card)
            card = new PartnerCardController(*m_engine, *m_context);
        // The card is filled before it enters the model, so a new row has its content when views
        // first see it.
        card->show(link, account, connection);
        cards.append({ key, PartnerCardsModel::Kind::Partner, card });
    };
    for (const PartnerConnection &connection : connections) {
        const QString key = UuidText::format(connection.id);
        if (connection.status == incomingInvitation) {
            auto *card =
                qobject_cast<IncomingInviteController *>(m_partners.find(key, PartnerCardsModel::Kind::Invitation));
            if (!card)
                card = new IncomingInviteController(*m_engine);
            card->show(connection);
            // A connection that is neither an incoming invitation nor matched to a link gets no
            // row.
            cards.append({ key, PartnerCardsModel::Kind::Invitation, card });
        } else if (PartnerLink *link = PartnerReconciliation::linkFor(connection, links)) {
            partnerCard(link, accountWithID(*m_context, connection.partner.accountID), connection);
        }
    }
    // Links the engine lists no connection for still get a card. Passing no connection lets the
    // card's hasEnded() decide whether the pair is over or just not known yet.
    for (PartnerLink *link : PartnerReconciliation::unmatchedLinks(links, connections))
        partnerCard(link, accountWithID(*m_context, link->partnerAccountID()), std::nullopt);
    // New controllers have no parent until this call, which adopts them and drops the ones not
    // listed.
    m_partners.setCards(cards);
}

// Lists come first, then tasks, each in the order of its own query.
void PrivacyTabController::rebuildSharedItems()
{
    QList<ListRow> rows = ListRow::ofEach(sharedListsOf(*m_context));
    rows.append(ListRow::ofEach(sharedTasksOf(*m_context)));
    m_sharedItems.setRows(rows);
    // A renamed list or a changed task count leaves the same records in the same rows, so the role
    // values are refreshed as well.
    m_sharedItems.refreshRoles();
}

// True for any connection, a waiting invitation included, or for any stored link whatever its
// status. A failed count is taken as zero.
bool PrivacyTabController::hasConnections() const
{
    return !m_engine->partnerConnections().isEmpty()
        || m_context->fetchCount(FetchDescriptor<PartnerLink>()).valueOr(0) > 0;
}

QString PrivacyTabController::partnerFooter() const
{
    const QList<PartnerConnection> connections = m_engine->partnerConnections();
    // Checked before hasConnections(), which is also true for an incoming invitation and would
    // hide this text.
    if (std::any_of(connections.cbegin(), connections.cend(),
                    [](const PartnerConnection &c) { return c.status == incomingInvitation; }))
        return tr("When you accept, you each share only the items you mark as shared.");
    if (hasConnections())
        return tr("Each connection is its own invitation. Everyone you connect with sees only what you mark as "
                  "shared. Disconnecting someone stops sharing with them right away.");
    return tr("Connect with family, a friend, or anyone you plan with to share selected lists, tasks, and habits. "
              "They'll only ever see what you choose to share.");
}

// Each line picks its wording from the setting and is marked current when the setting is on, so
// text and mark can't disagree.
QVariantList PrivacyTabController::visibilityLines() const
{
    const auto line = [](bool visible, const QString &on, const QString &off) {
        return MenuChoice(visible ? on : off).markedCurrent(visible);
    };
    return MenuChoice::list({
        line(m_settings->shareNewItemsByDefault(), tr("New items are shared automatically"),
             tr("New items stay private until you share them")),
        line(m_settings->shareCompletedHistory(), tr("Your completed task history"), tr("Completed history is hidden")),
        line(m_settings->shareHabits(), tr("Your habits, check-ins & streaks"), tr("Habits are hidden")),
        line(m_settings->shareFocusStats(), tr("Your focus time & stats"), tr("Focus stats are hidden")),
    });
}

// Lists and tasks are named even at zero, whereas habits appear only if sharing them is on and at
// least one unarchived habit is shared. With 2 lists, 0 tasks and 1 such habit the text has three
// parts; with habit sharing off it has two.
QString PrivacyTabController::currentlySharingText() const
{
    QStringList parts { tr("%n list(s)", nullptr, int(sharedListsOf(*m_context).size())),
                        tr("%n task(s)", nullptr, int(sharedTasksOf(*m_context).size())) };
    if (m_settings->shareHabits()) {
        FetchDescriptor<Habit> shared;
        shared.predicate = [](const Habit &h) { return h.isShared() && !h.isArchived(); };
        if (const qsizetype habits = m_context->fetchCount(shared).valueOr(0); habits > 0)
            parts.append(tr("%n habit(s)", nullptr, int(habits)));
    }
    const QString joined = parts.join(u" \u00B7 "_s);
    // The items are counted the same either way; only the wording tells whether sharing is under
    // way or waits for a first connection.
    return hasConnections()
        ? tr("Currently sharing %1.").arg(joined)
        : tr("Currently selected to share: %1. Sharing begins once you connect with someone.").arg(joined);
}

// Takes a record from the shared items. Null or an object of another type matches neither cast and
// is ignored.
void PrivacyTabController::unshare(QObject *record)
{
    if (auto *list = qobject_cast<TaskList *>(record))
        unshareList(*list);
    else if (auto *task = qobject_cast<TaskItem *>(record))
        TaskActions::setShared(*task, false, *m_context);
}

void PrivacyTabController::unshareList(TaskList &list)
{
    // Without this return, a repeated call would log the list as unshared a second time.
    if (!list.isShared())
        return;
    // The change recorder queues the list, its tasks' comments and the shared entry from the
    // store's change set; the widget snapshot follows the same change set.
    list.setIsShared(false);
    ActivityLogger::log(u"list"_s, list.id(), list.name(), ActivityLogger::Action::unshared, {}, true, *m_context);
}

// Like the three setters below, it only writes the setting; changed follows from the settings
// signals connected in attach().
void PrivacyTabController::setShareNewItemsByDefault(bool value)
{
    m_settings->setShareNewItemsByDefault(value);
}

void PrivacyTabController::setShareCompletedHistory(bool value)
{
    m_settings->setShareCompletedHistory(value);
}

// Besides its line in visibilityLines(), this decides whether currentlySharingText() counts habits
// at all.
void PrivacyTabController::setShareHabits(bool value)
{
    m_settings->setShareHabits(value);
}

void PrivacyTabController::setShareFocusStats(bool value)
{
    m_settings->setShareFocusStats(value);
}
