/*
 * Keeps one flag: whether someone else's activity is newer than the stored moment the feed was
 * last opened. Everything leads to refresh, which reads that moment and the events anew and
 * signals just when the flag changes; it runs after a sync, when the stored moment changes and
 * when the feed opens or closes.
 */
#include "app/window/activitybadge.h"

#include "core/models/activityevent.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/services/sync/syncengine.h"
#include "platform/clock.h"
#include "platform/defaultsreadhelper.h"
#include "platform/jsoncoding.h"
#include "platform/store/modelcontext.h"
#include "platform/userdefaults.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
std::optional<QUuid> myAccountID(const ModelContext &context)
{
    const QList<UserAccount *> accounts = context.fetch(FetchDescriptor<UserAccount> {}).valueOr({});
    for (const UserAccount *account : accounts) {
        if (account->isMe())
            return account->id();
    }
    return std::nullopt;
}
} // namespace

ActivityBadge::ActivityBadge(ModelContext &context, AppState &appState, SyncEngine &engine, UserDefaults &defaults,
                             QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_appState(appState)
    , m_defaults(defaults)
{
    connect(&engine, &SyncEngine::lastSyncAtChanged, this, &ActivityBadge::refresh);
    connect(&appState, &AppState::activityPresentedChanged, this, &ActivityBadge::onActivityPresentedChanged);
    connect(&defaults, &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == lastSeenKey)
            refresh();
    });
    QTimer::singleShot(0, this, &ActivityBadge::refresh);
}

QString ActivityBadge::accessibleLabel() const
{
    return m_hasUnseen ? tr("Activity, new partner updates") : tr("Activity");
}

QDateTime ActivityBadge::lastSeen() const
{
    // With nothing stored, 0 seconds stands for the reference date, so authored events since then
    // count as unseen.
    const double seconds = DefaultsReadHelper::exactDouble(m_defaults, lastSeenKey.toString()).value_or(0.0);
    return JsonCoding::fromReferenceSeconds(seconds);
}

void ActivityBadge::refresh()
{
    bool hasUnseen = false;
    // The context may be destroyed before the badge; the badge then clears.
    if (m_context) {
        const QDateTime since = lastSeen();
        FetchDescriptor<ActivityEvent> descriptor;
        descriptor.predicate = [since](const ActivityEvent &event) {
            // An event at the very moment the feed was opened counts as seen, and one without an
            // author is left out.
            return event.createdAt() > since && event.authorID().has_value();
        };
        // Newest first, so that the limit cuts off the oldest events.
        descriptor.sortBy = { SortDescriptor<ActivityEvent>::by(&ActivityEvent::createdAt, Qt::DescendingOrder) };
        descriptor.limit = fetchLimit;
        // A failed fetch gives no events and so clears the badge.
        const QList<ActivityEvent *> events = m_context->fetch(descriptor).valueOr({});
        const std::optional<QUuid> me = myAccountID(*m_context);
        // While no account is the user's, me is empty and differs from each author, so one event
        // is enough to show the badge.
        hasUnseen = std::any_of(events.cbegin(), events.cend(),
                                [&me](const ActivityEvent *event) { return event->authorID() != me; });
    }
    if (hasUnseen == m_hasUnseen)
        return;
    m_hasUnseen = hasUnseen;
    Q_EMIT hasUnseenPartnerActivityChanged();
}

void ActivityBadge::onActivityPresentedChanged()
{
    // The moment is stored before the refresh, which then reads it and finds older events seen.
    // Closing the feed stores nothing.
    if (m_appState.activityPresented())
        m_defaults.setValue(lastSeenKey.toString(), JsonCoding::toReferenceSeconds(Clock::now()));
    refresh();
}
