#pragma once

#include "core/services/sync/partnerconnection.h"
#include "core/services/sync/syncsession.h"

#include <QList>
#include <optional>

class ModelContext;
class PartnerLink;

// Makes the local partner links agree with the pairs the server reports: links follow their
// pair's state, a pair that turns active is logged once as "connected", and links left pending
// that the server no longer lists go away. An active link the server no longer lists is a pairing
// that ended (endedLinks), for the engine to let go of. The partners' account rows are kept current.
namespace PartnerReconciliation {
// The link of a pair: the first with the pair's id, else the first with the partner's account.
[[nodiscard]] PartnerLink *linkFor(const PartnerConnection &connection, const QList<PartnerLink *> &links);
// The links, in order, that belong to none of the pairs by pair id or partner account.
[[nodiscard]] QList<PartnerLink *> unmatchedLinks(const QList<PartnerLink *> &links,
                                                  const QList<PartnerConnection> &connections);
// The links, in order, that say active and belong to none of the active pairs: their pairing ended.
[[nodiscard]] QList<PartnerLink *> endedLinks(const QList<PartnerLink *> &links,
                                              const QList<PartnerConnection> &connections);
// The local status a server status maps to: "active", or "pending" for anything but an
// incoming invitation, which has no link.
[[nodiscard]] QString linkStatusOf(const QString &connectionStatus);

// One pass; without a session it changes nothing.
void reconcile(const std::optional<SyncSession> &session, const QList<PartnerConnection> &connections,
               ModelContext &context);
} // namespace PartnerReconciliation
