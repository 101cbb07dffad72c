#pragma once

#include "core/services/sync/syncsession.h"

class ModelContext;

// The local account rows of the partners the sharing settings learn about.
namespace PartnerAccounts {
// Updates the partner's row with the non-empty name and e-mail, or adds one coloured by the
// number of partner rows so far. The user's own row is never touched.
void upsertConnectionAccount(const SyncSession &partner, ModelContext &context);
} // namespace PartnerAccounts
