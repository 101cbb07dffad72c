#pragma once

#include "core/services/sync/syncsession.h"

class ModelContext;

// The local user's own account row after a sign-in.
namespace SignedInUser {
// Gives the first row marked as the local user the session's id, address and name and deletes
// any other such row, or adds one; exactly one local-user row is left, saved when the store can.
void upsertMe(const SyncSession &session, ModelContext &context);
} // namespace SignedInUser
