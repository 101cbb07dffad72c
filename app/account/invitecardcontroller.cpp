/*
 * Backs the form that invites a partner by address. The engine arrives either through the
 * constructor or, for an instance made in QML, in classBegin; until then the pointer is null and
 * the methods that use it check for that. invite() sends the request, refreshes the partner state
 * on success and only then ends the working state, so the form stays blocked through both steps.
 */
#include "app/account/invitecardcontroller.h"

#include "app/account/accountui.h"
#include "app/viewservices.h"
#include "core/services/sync/syncengine.h"

#include <QCoroTask>
#include <QPointer>

InviteCardController::InviteCardController(QObject *parent)
    : QObject(parent)
{
}

InviteCardController::InviteCardController(SyncEngine &engine, QObject *parent)
    : QObject(parent)
{
    attach(engine);
}

void InviteCardController::classBegin()
{
    attach(ViewServices::of(this).syncEngine());
}

// Stores the engine and forwards its session signal, since canInvite depends on the session and
// has to be read again when someone signs in or out.
void InviteCardController::attach(SyncEngine &engine)
{
    m_engine = &engine;
    connect(&engine, &SyncEngine::sessionChanged, this, &InviteCardController::changed);
}

void InviteCardController::setHasConnections(bool has)
{
    if (m_hasConnections == has)
        return;
    m_hasConnections = has;
    Q_EMIT changed();
}

void InviteCardController::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    Q_EMIT changed();
}

bool InviteCardController::canInvite() const
{
    return m_engine && m_engine->session().has_value();
}

// Looks only at the address and the working flag; a missing session is left for invite() to
// report.
bool InviteCardController::canSend() const
{
    return !m_isWorking && AccountUI::isInviteEmail(m_email);
}

QString InviteCardController::title() const
{
    return m_hasConnections ? tr("Invite another person") : tr("Set up sharing");
}

QString InviteCardController::subtitle() const
{
    return m_hasConnections ? tr("Each person you invite is a separate connection with their own invitation to accept.")
                            : tr("Invite someone to share tasks, lists, and habits with.");
}

void InviteCardController::invite()
{
    if (!canSend() || !m_engine)
        return;
    const std::optional<SyncSession> session = m_engine->session();
    SyncBackend *backend = m_engine->backend();
    // canSend() doesn't cover this case, so it ends in a message instead of a request. The check
    // also makes dereferencing both values below valid.
    if (!session || !backend) {
        m_errorMessage = tr("Sign in under the Sync tab first.");
        Q_EMIT changed();
        return;
    }
    m_errorMessage.clear();
    m_isWorking = true;
    Q_EMIT changed();
    [](QPointer<InviteCardController> self, QPointer<SyncEngine> engine,
       QCoro::Task<SyncResult<void>> inviting) -> QCoro::Task<> {
        const SyncResult<void> sent = co_await std::move(inviting);
        // The refresh depends on the engine alone, so it still runs when the card has gone in the
        // meantime.
        if (sent.isOk() && engine)
            co_await engine->refreshPartnerState(true);
        if (!self)
            co_return;
        // The address is cleared only on success; after a failure it stays in the field for
        // another try.
        if (sent.isOk())
            self->m_email.clear();
        else
            self->m_errorMessage = AccountUI::readableError(sent.error());
        self->m_isWorking = false;
        Q_EMIT self->changed();
    }(QPointer(this), QPointer(m_engine), backend->invitePartner(AccountUI::trimmed(m_email), *session));
}
