#pragma once

#include "core/services/sync/syncsession.h"

#include <QString>

class ModelContext;

// The local user's own account row, which names the signed-in account wherever the views do.
namespace SignedInUser {
// The colour of the user's own row.
inline const QString colorHex = QStringLiteral("4772FA");

// Gives the first row marked as the local user the session's id, address and name and deletes
// any other such row, or adds one; exactly one local-user row is left, saved when the store can.
void upsertMe(const SyncSession &session, ModelContext &context);
// The same, unless the local-user row already stands for the session's account: a session the
// back end restored may belong to someone else than the row last written.
void follow(const SyncSession &session, ModelContext &context);
} // namespace SignedInUser
