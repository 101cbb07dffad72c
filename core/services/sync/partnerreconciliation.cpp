/*
 * Brings the stored partner links in line with the pairs a server reports. reconcile looks up each
 * pair's link with linkFor, updates it or creates one, then removes the pending links no pair
 * accounts for and saves. endedLinks only answers a question and changes nothing, but its answer
 * depends on link states that reconcile rewrites, so the order of the two calls matters.
 */
#include "core/services/sync/partnerreconciliation.h"

#include "core/models/partnerlink.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/sync/partneraccounts.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {
const QString incomingInvitation = u"invited-incoming"_s;
// The same word serves as a server status and as a local one, and linkStatusOf passes it through
// unchanged.
const QString activeStatus = u"active"_s;
const QString pendingStatus = u"pending"_s;

// Logged the way every activity entry is; the recorder queues the shared entry and the widget
// snapshot follows the store.
void logConnected(const PartnerLink &link, const QString &title, ModelContext &context)
{
    ActivityLogger::log(u"partner"_s, link.id(), title, ActivityLogger::Action::connected, {}, true, context);
}

std::optional<QUuid> accountOf(const PartnerConnection &connection)
{
    return connection.partner.accountID.isNull() ? std::nullopt : std::optional(connection.partner.accountID);
}

// Whether the link is of the pair's partner; an invitation not yet accepted names no account.
bool isAccountOf(const PartnerLink &link, const PartnerConnection &connection)
{
    return !connection.partner.accountID.isNull() && link.partnerAccountID() == connection.partner.accountID;
}

void saveQuietly(ModelContext &context)
{
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcSync, "partner links could not be saved: %s", qUtf8Printable(saved.detail()));
}

void materializeLink(const PartnerConnection &connection, ModelContext &context)
{
    const QString target = PartnerReconciliation::linkStatusOf(connection.status);
    auto *link = new PartnerLink(connection.partner.email);
    link->setPairID(connection.id);
    link->setStatus(target);
    // A pair carries no time of its own, so this is the moment this device first saw it active.
    link->setConnectedAt(target == activeStatus ? std::optional(Clock::now()) : std::nullopt);
    link->setPartnerAccountID(accountOf(connection));
    // This call saves the context itself, so the account row is written before the link that
    // refers to it is inserted.
    if (!connection.partner.accountID.isNull())
        PartnerAccounts::upsertConnectionAccount(connection.partner, context);
    context.insert(link);
    saveQuietly(context);
    if (target == activeStatus) {
        const QString &name = connection.partner.displayName;
        logConnected(*link, name.isEmpty() ? connection.partner.email : name, context);
    }
}

void updateLink(PartnerLink &link, const PartnerConnection &connection, ModelContext &context)
{
    const QString target = PartnerReconciliation::linkStatusOf(connection.status);
    // A link found by its account may hold an older pair id; taking over the current one lets the
    // next pass match it by id.
    link.setPairID(connection.id);
    if (!connection.partner.email.isEmpty())
        link.setPartnerEmail(connection.partner.email);
    link.setPartnerAccountID(accountOf(connection));
    // Repeated passes over an active pair keep the first connection time and log nothing. Falling
    // back to pending clears the time, so a pair that goes active, pending, active is logged
    // twice.
    if (link.status() != target) {
        link.setStatus(target);
        link.setConnectedAt(target == activeStatus ? std::optional(Clock::now()) : std::nullopt);
        if (target == activeStatus)
            logConnected(link, link.partnerEmail(), context);
    }
    if (!connection.partner.accountID.isNull())
        PartnerAccounts::upsertConnectionAccount(connection.partner, context);
}
} // namespace

PartnerLink *PartnerReconciliation::linkFor(const PartnerConnection &connection, const QList<PartnerLink *> &links)
{
    // Two full passes, because the pair id outranks the account. If the first link shares only the
    // account and the second has the pair id, a single pass testing both would return the first.
    for (PartnerLink *link : links) {
        if (link->pairID() == connection.id)
            return link;
    }
    for (PartnerLink *link : links) {
        if (isAccountOf(*link, connection))
            return link;
    }
    return nullptr;
}

QList<PartnerLink *> PartnerReconciliation::unmatchedLinks(const QList<PartnerLink *> &links,
                                                           const QList<PartnerConnection> &connections)
{
    QList<PartnerLink *> unmatched;
    for (PartnerLink *link : links) {
        const bool matched = std::any_of(connections.cbegin(), connections.cend(), [&](const PartnerConnection &c) {
            return link->pairID() == c.id || isAccountOf(*link, c);
        });
        if (!matched)
            unmatched.append(link);
    }
    return unmatched;
}

// A pair that is still listed but no longer active counts as ended here, while reconcile would
// turn its link to pending. Asked after reconcile, this would therefore miss that link.
QList<PartnerLink *> PartnerReconciliation::endedLinks(const QList<PartnerLink *> &links,
                                                       const QList<PartnerConnection> &connections)
{
    QList<PartnerConnection> active;
    std::copy_if(connections.cbegin(), connections.cend(), std::back_inserter(active),
                 [](const PartnerConnection &connection) { return connection.status == activeStatus; });
    QList<PartnerLink *> ended;
    for (PartnerLink *link : unmatchedLinks(links, active)) {
        if (link->status() == activeStatus)
            ended.append(link);
    }
    return ended;
}

QString PartnerReconciliation::linkStatusOf(const QString &connectionStatus)
{
    return connectionStatus == activeStatus ? activeStatus : pendingStatus;
}

// An empty list of pairs means the server has none, and every pending link is then removed, so a
// failed request must not be passed in as an empty list.
void PartnerReconciliation::reconcile(const std::optional<SyncSession> &session,
                                      const QList<PartnerConnection> &connections, ModelContext &context)
{
    if (!session)
        return;
    for (const PartnerConnection &connection : connections) {
        // The invitation gets no link, yet it stays in the list for the clean-up below, where it
        // still protects a pending link that matches it.
        if (connection.status == incomingInvitation)
            continue;
        // Fetched again for each pair: the previous one may have added a link.
        const QList<PartnerLink *> links = context.fetch<PartnerLink>().valueOr({});
        if (PartnerLink *link = linkFor(connection, links))
            updateLink(*link, connection, context);
        else
            materializeLink(connection, context);
    }
    // Links added in the loop are in this fresh fetch and carry their pair's id, so they match and
    // stay. Unmatched active links are left for endedLinks to find.
    for (PartnerLink *link : unmatchedLinks(context.fetch<PartnerLink>().valueOr({}), connections)) {
        if (link->status() == pendingStatus)
            context.remove(link);
    }
    // Stores the removals and also the changes of updateLink, which does not save when the partner
    // has no account id.
    saveQuietly(context);
}
