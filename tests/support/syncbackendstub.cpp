/*
 * Answers the sync engine's requests from public fields that a test sets beforehand and reads
 * afterwards. Requests that change the account or the pairs first await answer(), which can hold
 * them or make them fail, and they touch the fields only after it lets them through. Pulls and
 * session restores have their own waits on the same released signal, so one release() wakes
 * whatever is waiting at that moment. Where the account or the list of pairs is absent, several
 * requests go to the base class instead.
 */
#include "tests/support/syncbackendstub.h"

#include <QCoroSignal>
#include <utility>

using namespace Qt::StringLiterals;

// The flag is read once, before the wait: release() leaves it set, so a later request waits again
// until the test clears it.
QCoro::Task<std::optional<SyncBackendError>> SyncBackendStub::answer()
{
    if (holding)
        co_await qCoro(this, &SyncBackendStub::released);
    // Taken after the wait, so a fault set while the request is held still applies. The exchange
    // empties the switch, and the next request succeeds.
    co_return std::exchange(failNext, std::nullopt);
}

// A fault returns before anything is stored, so an account from an earlier sign-up stays as it
// was; a successful sign-up replaces it.
QCoro::Task<SyncResult<SyncSession>> SyncBackendStub::signUp(QString email, QString secret, QString displayName)
{
    if (const auto fault = co_await answer())
        co_return *fault;
    account = SyncSession { QUuid::createUuid(), email, displayName };
    password = secret;
    // A copy, so that the stored account isn't moved from and can sign in again.
    co_return SyncSession(*account);
}

QCoro::Task<SyncResult<SyncSession>> SyncBackendStub::signIn(QString email, QString secret)
{
    if (const auto fault = co_await answer())
        co_return *fault;
    if (!account)
        co_return SyncBackendError::notConfigured();
    // A wrong address and a wrong password give the same error.
    if (account->email != email || password != secret)
        co_return SyncBackendError::network(u"Invalid login credentials"_s);
    co_return SyncSession(*account);
}

QCoro::Task<> SyncBackendStub::signOut()
{
    ++signOuts;
    co_return;
}

QCoro::Task<SessionRestore> SyncBackendStub::restoreSession()
{
    // Counted before the wait, so a test can see that the request arrived while it is still held.
    ++restores;
    if (holding)
        co_await qCoro(this, &SyncBackendStub::released);
    co_return restored;
}

QCoro::Task<std::optional<SyncSession>> SyncBackendStub::storedSession()
{
    co_return keptSession;
}

QCoro::Task<SyncResult<void>> SyncBackendStub::push(QList<RemoteChange>, SyncSession)
{
    co_return {};
}

QCoro::Task<SyncResult<QList<RemoteChange>>> SyncBackendStub::pull(std::optional<QDateTime> since, SyncSession)
{
    // The count and the cut mark are set before the wait, so they hold for a pull that later fails
    // too.
    ++pulls;
    setLastPullWasCut(cutsPulls);
    if (holdingPulls)
        co_await qCoro(this, &SyncBackendStub::released);
    // A copy: the coroutine's return moves from what it is given.
    if (pullFault)
        co_return SyncBackendError(*pullFault);
    // Strictly later: with a date of 10:00, a change of 10:00 is left out and one of 10:01 is
    // taken. Without a date everything passes.
    const auto after = [&since](const QList<RemoteChange> &changes) {
        QList<RemoteChange> later;
        for (const RemoteChange &change : changes) {
            if (!since || change.updatedAt > *since)
                later.append(change);
        }
        return later;
    };
    // Reached only by a pull that succeeds; a failing one returns before it reports skipped rows.
    setLastPullSkipped(after(oversized));
    co_return after(stored);
}

void SyncBackendStub::startRealtime(const SyncSession &, RemoteChangeCallback onRemoteChange)
{
    realtime = std::move(onRemoteChange);
}

void SyncBackendStub::stopRealtime()
{
    // Emptied, so a test can tell from the field whether realtime runs, and must check it before
    // calling.
    realtime = nullptr;
}

QCoro::Task<SyncResult<void>> SyncBackendStub::invitePartner(QString email, SyncSession)
{
    if (const auto fault = co_await answer())
        co_return *fault;
    invited.append(email);
    // The new pair gets fresh random ids, so a test has to read its id from the list before it can
    // answer or disconnect it.
    if (connections)
        connections->append({ QUuid::createUuid(), u"invited-outgoing"_s, { QUuid::createUuid(), email, {} } });
    co_return {};
}

QCoro::Task<SyncResult<PartnerStatus>> SyncBackendStub::partnerStatus(SyncSession)
{
    co_return PartnerStatus(partner);
}

QCoro::Task<SyncResult<void>> SyncBackendStub::respondToInvite(bool accept, std::optional<QUuid> pairID, SyncSession)
{
    if (const auto fault = co_await answer())
        co_return *fault;
    answers.append({ accept, pairID });
    if (connections) {
        // Without a pair id no entry matches: the answer is recorded, but the list stays as it is.
        // Leaving the loop after the match also means the index isn't used again once an entry was
        // removed.
        for (qsizetype i = 0; i < connections->size(); ++i) {
            if ((*connections)[i].id != pairID)
                continue;
            if (accept)
                (*connections)[i].status = u"active"_s;
            else
                connections->removeAt(i);
            break;
        }
    }
    co_return {};
}

QCoro::Task<SyncResult<void>> SyncBackendStub::disconnectPartner(std::optional<QUuid> pairID, SyncSession)
{
    if (const auto fault = co_await answer())
        co_return *fault;
    disconnected.append(pairID);
    // As with answers, a missing id matches no pair and removes nothing.
    if (connections)
        connections->removeIf([&](const PartnerConnection &c) { return c.id == pairID; });
    co_return {};
}

QCoro::Task<SyncResult<QList<PartnerConnection>>> SyncBackendStub::partnerConnections(SyncSession session)
{
    // On this path partnersFault isn't looked at; it takes effect only once the list of pairs is
    // set.
    if (!connections)
        co_return co_await SyncBackend::partnerConnections(session);
    if (partnersFault)
        co_return SyncBackendError(*partnersFault);
    // A copy: QCoro moves from what co_return names.
    co_return QList<PartnerConnection>(*connections);
}

// Without an account the base class answers before answer() is reached, so neither the hold nor a
// waiting fault is used up.
QCoro::Task<SyncResult<void>> SyncBackendStub::deleteAccount(SyncSession session)
{
    if (!account)
        co_return co_await SyncBackend::deleteAccount(session);
    if (const auto fault = co_await answer())
        co_return *fault;
    // From here on, signing in is refused as not configured until a sign-up or the test sets an
    // account again.
    account.reset();
    co_return {};
}

QCoro::Task<SyncResult<void>> SyncBackendStub::requestPasswordReset(QString email)
{
    if (!account)
        co_return co_await SyncBackend::requestPasswordReset(email);
    if (const auto fault = co_await answer())
        co_return *fault;
    // Recorded only when the request succeeds, and for whatever address was given, without
    // comparing it to the account's.
    resetRequests.append(email);
    co_return {};
}

QCoro::Task<std::optional<bool>> SyncBackendStub::emailVerified(SyncSession)
{
    co_return std::optional<bool>(verified);
}

QCoro::Task<SyncResult<void>> SyncBackendStub::resendVerificationEmail(SyncSession session)
{
    if (!account)
        co_return co_await SyncBackend::resendVerificationEmail(session);
    if (const auto fault = co_await answer())
        co_return *fault;
    // Counts successful requests only, as a fault returns above.
    ++resends;
    co_return {};
}
