/*
 * Presents one partner link and ends it on request. What the card says is derived on each read
 * from three inputs given to show(): the stored link, the partner's account row and the server's
 * connection, of which any may be absent. disconnect() either forgets the link at once or asks the
 * server first and passes the answer to finish(), which forgets the link only on success.
 * Forgetting logs, deletes the link, purges the partner's busy blocks and saves, in that order.
 */
#include "app/account/partnercardcontroller.h"

#include "app/account/accountui.h"
#include "core/models/partnerlink.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/sync/syncengine.h"
#include "core/support/datehelpers.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <QCoroTask>

using namespace Qt::StringLiterals;

PartnerCardController::PartnerCardController(SyncEngine &engine, ModelContext &context, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_context(context)
{
}

// May be called repeatedly with the same link. The account and connection aren't compared with the
// old ones, so changed is emitted each time.
void PartnerCardController::show(PartnerLink *link, UserAccount *account,
                                 const std::optional<PartnerConnection> &connection)
{
    // Signals are rewired only when the link differs; connecting the same link again would make
    // one change of it emit changed twice.
    if (m_link != link) {
        if (m_link)
            m_link->disconnect(this);
        if (link)
            connect(link, &PartnerLink::changed, this, &PartnerCardController::changed);
    }
    m_link = link;
    m_account = account;
    m_connection = connection;
    Q_EMIT changed();
}

PartnerLink *PartnerCardController::link() const
{
    return m_link;
}

// Falls from the account's name to the link's address to a fixed word, skipping empty values, so
// the result is never empty unless a translation is.
QString PartnerCardController::displayName() const
{
    if (m_account && !m_account->displayName().isEmpty())
        return m_account->displayName();
    if (m_link && !m_link->partnerEmail().isEmpty())
        return m_link->partnerEmail();
    return tr("Connected");
}

QString PartnerCardController::email() const
{
    if (m_account)
        return m_account->email();
    return m_link ? m_link->partnerEmail() : QString();
}

// Joins the address and the state, or gives the state alone when no address is known. Once the
// connection has ended only the address is left, and nothing if the title already shows it.
QString PartnerCardController::subtitle() const
{
    const QString address = email();
    // The badge says so already, and a partner known by address alone is named by it.
    if (hasEnded())
        return address == displayName() ? QString() : address;
    QString connected;
    // The order decides: a revoked link reads as disconnected even if it has a connection date,
    // and a date wins over the plain "Connected" of an active link without one.
    if (!m_link || m_link->status() == u"revoked")
        connected = tr("Disconnected");
    else if (const std::optional<QDateTime> since = m_link->connectedAt())
        connected = tr("Connected since %1")
                        .arg(DateHelpers::mediumDate(Calendar::current().dateOf(*since), Calendar::current().locale()));
    else if (m_link->status() == u"active")
        connected = tr("Connected");
    else
        connected = tr("Invitation pending");
    return address.isEmpty() ? connected : tr("%1 \u00B7 %2").arg(address, connected);
}

QString PartnerCardController::initials() const
{
    if (m_account)
        return m_account->initials();
    return AccountUI::initials(m_link ? m_link->partnerEmail() : QString());
}

QString PartnerCardController::colorHex() const
{
    return m_account ? m_account->colorHex() : AccountUI::partnerColorHex();
}

// Subtitle, badge, action and confirmation texts all follow this, as does the branch taken in
// disconnect(). While nobody is signed in or the partners aren't known yet it is false, and the
// texts rest on the link's stored status.
bool PartnerCardController::hasEnded() const
{
    // Only once the server has answered for the signed-in account does a missing pair mean it ended.
    return !m_connection && m_engine.session() && m_engine.partnersKnown();
}

// The server's view comes before the stored status: a link still marked "active" reads
// "Disconnected" once hasEnded() holds. A status other than "active" or "revoked", or no link at
// all, counts as pending.
QString PartnerCardController::badgeText() const
{
    const QString status = m_link ? m_link->status() : QString();
    if (hasEnded())
        return tr("Disconnected");
    if (status == u"active")
        return tr("Active");
    if (status == u"revoked")
        return tr("Revoked");
    return tr("Pending");
}

// Must keep the same precedence as badgeText(); the two texts "Disconnected" and "Revoked" share
// the one value Ended.
PartnerCardController::Badge PartnerCardController::badge() const
{
    const QString status = m_link ? m_link->status() : QString();
    if (hasEnded() || status == u"revoked")
        return Badge::Ended;
    return status == u"active" ? Badge::Active : Badge::Pending;
}

QString PartnerCardController::actionText() const
{
    return hasEnded() ? tr("Remove Card") : tr("Disconnect");
}

QString PartnerCardController::actionHelp() const
{
    return hasEnded() ? tr("Remove this card; the connection has already ended") : tr("Stop sharing and disconnect");
}

QString PartnerCardController::confirmTitle() const
{
    return hasEnded() ? tr("Remove %1?").arg(displayName()) : tr("Disconnect %1?").arg(displayName());
}

QString PartnerCardController::confirmMessage() const
{
    return hasEnded() ? tr("The connection has already ended. Their busy times leave your calendar with the card.")
                      : tr("Sharing stops immediately and they lose access to shared items. You can reconnect later.");
}

// Takes one of three ways: forget locally without a request, ask through the engine when a
// connection is at hand, or ask the back end by the link's pair id. The last applies with a
// session but no connection while the partners aren't known yet, as hasEnded() is then still
// false.
void PartnerCardController::disconnect()
{
    if (m_isWorking || !m_link)
        return;
    SyncBackend *backend = m_engine.backend();
    const std::optional<SyncSession> session = m_engine.session();
    if (!backend || !session || hasEnded()) {
        // Nobody to ask, or nothing left to end: the link is this computer's alone.
        forgetLocally();
        Q_EMIT changed();
        return;
    }
    // Set before either request starts, so a second call returns early and a task that finishes at
    // once can still reset the flag in finish().
    m_isWorking = true;
    m_errorMessage.clear();
    Q_EMIT changed();
    const QPointer<PartnerCardController> self(this);
    if (m_connection) {
        [](QPointer<PartnerCardController> self, QCoro::Task<SyncResult<void>> asking) -> QCoro::Task<> {
            const SyncResult<void> answer = co_await std::move(asking);
            if (self)
                self->finish(answer.isOk() ? std::nullopt : std::optional(AccountUI::readableError(answer.error())));
        }(self, m_engine.disconnect(*m_connection));
        return;
    }
    [](QPointer<PartnerCardController> self, QPointer<SyncEngine> engine,
       QCoro::Task<SyncResult<void>> asking) -> QCoro::Task<> {
        const SyncResult<void> answer = co_await std::move(asking);
        // This way bypasses the engine, so the partner state is refreshed explicitly before
        // finish() removes the link.
        if (answer.isOk() && engine)
            co_await engine->refreshPartnerState(true);
        if (self)
            self->finish(answer.isOk() ? std::nullopt : std::optional(AccountUI::readableError(answer.error())));
    }(self, QPointer(&m_engine), backend->disconnectPartner(m_link->pairID(), *session));
}

// Ends the working state for both request paths. No error means the server agreed; an error keeps
// the link and becomes the message.
void PartnerCardController::finish(const std::optional<QString> &error)
{
    m_isWorking = false;
    m_errorMessage = error.value_or(QString());
    // The link may have vanished while the request ran; m_link is a QPointer and then null, and
    // there is nothing left to forget.
    if (!error && m_link)
        forgetLocally();
    Q_EMIT changed();
}

// Needs a non-null m_link, which both callers check. The log entry comes first because it reads
// the link's id and a display name that may come from the link.
void PartnerCardController::forgetLocally()
{
    PartnerLink *link = m_link;
    // A pairing the engine saw end was told in the feed then, with what left this computer.
    if (link->status() != u"revoked")
        ActivityLogger::log(u"partner"_s, link->id(), displayName(), ActivityLogger::Action::disconnected, {}, true,
                            m_context);
    // The owner and the link's id are copied before the removal, as the purge needs them after the
    // link is gone. The connection's account id is preferred over the one stored in the link.
    const std::optional<QUuid> owner =
        m_connection ? std::optional(m_connection->partner.accountID) : link->partnerAccountID();
    const QUuid linkID = link->id();
    m_context.remove(link);
    m_link = nullptr;
    purgeReceivedBusyBlocks(owner, linkID);
    // One save covers the link and the blocks. A failure is only logged; the card has already let
    // go of the link.
    if (const StoreStatus saved = m_context.save(); !saved.isOk())
        qCWarning(lcSync, "disconnect failed to save: %s", qUtf8Printable(saved.detail()));
}

// Blocks with an owner go when that owner is the departing partner. Blocks without one can't be
// attributed, so they go only with the last active link: with links A and B active, forgetting A
// keeps them, and forgetting B later removes them.
void PartnerCardController::purgeReceivedBusyBlocks(const std::optional<QUuid> &ownerAccountID, const QUuid &ownLinkID)
{
    // Compared by id: the card's own link counts for nothing, deleted or not.
    const QList<PartnerLink *> links = m_context.fetch<PartnerLink>().valueOr({});
    const bool lastConnection = std::none_of(links.cbegin(), links.cend(), [&](const PartnerLink *other) {
        return other->id() != ownLinkID && other->status() == u"active";
    });
    for (SharedBusyBlock *block : m_context.fetch<SharedBusyBlock>().valueOr({})) {
        const std::optional<QUuid> owner = block->ownerAccountID();
        // Testing owner first matters: two empty optionals compare equal, so without it ownerless
        // blocks would match a partner whose account id is unknown.
        if ((owner && owner == ownerAccountID) || (!owner && lastConnection))
            m_context.remove(block);
    }
}
