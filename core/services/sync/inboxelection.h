#pragma once

class ModelContext;
class SyncOutboxIndex;

// One account has one Inbox, whichever of its devices seeded one first. Devices that each seeded
// their own before they signed in meet with several: every one of them keeps the Inbox of the
// lowest id, which is the first seeded, so all keep the same one whatever order they meet in.
namespace InboxElection {
// Files the tasks of every other Inbox in the store in that one and removes the others, with
// the welcome tasks they were seeded with where no device has edited them since. Its edits are
// the user's own and go to the outbox like any edit; whether it made any.
bool settle(ModelContext &context, SyncOutboxIndex &outbox);
} // namespace InboxElection
