#pragma once

class ModelContext;
class PartnerLink;

// What a device holds only because a partner shares it: their tasks, lists and habits, their
// comments, the tags and folders that came with those, their busy times and their activity
// entries. When the pairing ends it all goes, with the outbox rows that remember it, so nothing of
// it stays or is sent; the user's own records that hung from it stay, let go of. A record received
// before records said whose they were counts as this partner's only when no other partner is left.
namespace PartnerHoldings {
// Lets go of what the link's partner shared, says so once in the activity feed and marks the link
// as no longer active; saves. The caller keeps the change recorder quiet: none of it is the
// user's edit.
void release(PartnerLink &link, bool otherPartnersLeft, ModelContext &context);
} // namespace PartnerHoldings
