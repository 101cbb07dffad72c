/*
 * Keeps the store's local-user account row in step with the sync session. follow() counts the rows
 * that are marked as the local user and also carry the session's account id, and hands over to
 * upsertMe() when it finds none. upsertMe() rewrites or creates the row and saves the context.
 */
#include "core/services/sync/signedinuser.h"

#include "core/models/useraccount.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

void SignedInUser::upsertMe(const SyncSession &session, ModelContext &context)
{
    FetchDescriptor<UserAccount> mine;
    mine.predicate = [](const UserAccount &account) { return account.isMe(); };
    const QList<UserAccount *> rows = context.fetch(mine).valueOr({});
    if (rows.isEmpty()) {
        auto *me = new UserAccount(session.email, session.displayName, colorHex, true);
        me->setId(session.accountID);
        context.insert(me);
    } else {
        // The colour of an existing row is left as it is; a new row gets colorHex.
        UserAccount *me = rows.first();
        me->setId(session.accountID);
        me->setEmail(session.email);
        me->setDisplayName(session.displayName);
        for (UserAccount *other : rows.sliced(1))
            context.remove(other);
    }
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcSync, "own account row could not be saved: %s", qUtf8Printable(saved.detail()));
}

void SignedInUser::follow(const SyncSession &session, ModelContext &context)
{
    FetchDescriptor<UserAccount> same;
    same.predicate = [&session](const UserAccount &account) {
        return account.isMe() && account.id() == session.accountID;
    };
    // A count that fails reads as zero, so the row is written again rather than left in doubt.
    if (context.fetchCount(same).valueOr(0) == 0)
        upsertMe(session, context);
}
