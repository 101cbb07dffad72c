/*
 * Feeds the signed-in card from two sources: the local account row, and the engine's session where
 * there is no row. The getters look both up on each call, and one changed signal, raised by a new
 * session or by changes published in the store, makes QML read them again. Only the state of the
 * address check is kept here. The back-end calls that report back to the card run as coroutines
 * holding the controller by QPointer, since it can be destroyed while they wait.
 */
#include "app/account/signedincardcontroller.h"

#include "app/account/accountui.h"
#include "app/viewservices.h"
#include "core/models/useraccount.h"
#include "core/services/sync/syncengine.h"
#include "platform/store/modelcontext.h"

#include <QCoroTask>

SignedInCardController::SignedInCardController(QObject *parent)
    : QObject(parent)
{
}

SignedInCardController::SignedInCardController(SyncEngine &engine, ModelContext &context, QObject *parent)
    : QObject(parent)
{
    attach(engine, context);
}

// QML calls this after the default constructor and before it sets properties, so bindings already
// find the engine. An object built with the other constructor is attached already; a second attach
// would connect the signals twice.
void SignedInCardController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.syncEngine(), services.context());
}

void SignedInCardController::attach(SyncEngine &engine, ModelContext &context)
{
    m_engine = &engine;
    m_context = &context;
    connect(&engine, &SyncEngine::sessionChanged, this, &SignedInCardController::changed);
    connect(&context, &ModelContext::changesPublished, this, &SignedInCardController::changed);
}

UserAccount *SignedInCardController::account() const
{
    // A row of another account than the session's is an old name: the card shows who syncs.
    const std::optional<SyncSession> session = m_engine ? m_engine->session() : std::nullopt;
    // Without a session the id test drops out and any row marked as the local user will do. A
    // failed fetch reads as no row.
    const std::optional<QUuid> syncing = session ? std::optional(session->accountID) : std::nullopt;
    FetchDescriptor<UserAccount> mine;
    mine.predicate = [syncing](const UserAccount &a) { return a.isMe() && (!syncing || a.id() == *syncing); };
    mine.limit = 1;
    const QList<UserAccount *> rows = m_context ? m_context->fetch(mine).valueOr({}) : QList<UserAccount *>();
    return rows.isEmpty() ? nullptr : rows.first();
}

// The address stands in when the chosen name is empty. A row with an empty name leads straight to
// the address; the session's name is used only when there is no row.
QString SignedInCardController::name() const
{
    const UserAccount *me = account();
    const std::optional<SyncSession> session = m_engine ? m_engine->session() : std::nullopt;
    const QString shown = me ? me->displayName() : (session ? session->displayName : QString());
    return shown.isEmpty() ? email() : shown;
}

QString SignedInCardController::email() const
{
    if (const UserAccount *me = account())
        return me->email();
    const std::optional<SyncSession> session = m_engine ? m_engine->session() : std::nullopt;
    return session ? session->email : QString();
}

QString SignedInCardController::initials() const
{
    if (const UserAccount *me = account())
        return me->initials();
    return AccountUI::initials(email());
}

QString SignedInCardController::colorHex() const
{
    const UserAccount *me = account();
    return me ? me->colorHex() : AccountUI::ownColorHex();
}

QString SignedInCardController::verifyText() const
{
    return tr("Confirm %1 so password reset can always reach you.").arg(email());
}

QString SignedInCardController::resendLabel() const
{
    return m_verifySent ? tr("Link Sent") : tr("Resend Link");
}

void SignedInCardController::checkVerification()
{
    SyncBackend *backend = m_engine ? m_engine->backend() : nullptr;
    const std::optional<SyncSession> session = m_engine ? m_engine->session() : std::nullopt;
    // Moved on before the early return too, so losing the session also outdates an answer still
    // under way. With checks 1 and 2 started, the answer to 1 finds 2 here and is dropped.
    const quint64 generation = ++m_checkGeneration;
    if (!backend || !session) {
        m_emailVerified.reset();
        Q_EMIT changed();
        return;
    }
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would go with the temporary lambda at the first wait.
    [](QPointer<SignedInCardController> self, QCoro::Task<std::optional<bool>> asking,
       quint64 generation) -> QCoro::Task<> {
        const std::optional<bool> verified = co_await std::move(asking);
        if (!self || generation != self->m_checkGeneration)
            co_return;
        // An empty answer is stored as well; it does not equal false, so the notice shows only
        // after a definite no.
        self->m_emailVerified = verified;
        Q_EMIT self->changed();
    }(QPointer(this), backend->emailVerified(*session), generation);
}

void SignedInCardController::signOut()
{
    if (!m_engine)
        return;
    // The QPointer turns null if ending the session destroys the back end, which is why it is
    // tested only afterwards.
    QPointer<SyncBackend> backend = m_engine->backend();
    m_engine->setSession(std::nullopt);
    if (backend)
        [](QCoro::Task<> signingOut) -> QCoro::Task<> { co_await std::move(signingOut); }(backend->signOut());
}

void SignedInCardController::resendVerification()
{
    if (m_verifyBusy || !m_engine)
        return;
    SyncBackend *backend = m_engine->backend();
    const std::optional<SyncSession> session = m_engine->session();
    if (!backend || !session)
        return;
    m_verifyBusy = true;
    m_verifyError.clear();
    Q_EMIT changed();
    [](QPointer<SignedInCardController> self, QPointer<SyncBackend> backend, SyncSession session) -> QCoro::Task<> {
        const SyncResult<void> sent = co_await backend->resendVerificationEmail(session);
        if (!self)
            co_return;
        if (!sent.isOk()) {
            self->m_verifyError = AccountUI::readableError(sent.error());
            self->m_verifyBusy = false;
            Q_EMIT self->changed();
            co_return;
        }
        // One successful send keeps canResend false for the life of this controller; a failed one
        // leaves it unset, so the user can try again.
        self->m_verifySent = true;
        Q_EMIT self->changed();
        // The back end is tested again because it may have gone during the first wait. An unknown
        // answer leaves the earlier state standing, unlike in checkVerification.
        std::optional<bool> verified;
        if (backend)
            verified = co_await backend->emailVerified(session);
        if (!self)
            co_return;
        if (verified)
            self->m_emailVerified = verified;
        self->m_verifyBusy = false;
        Q_EMIT self->changed();
    }(QPointer(this), QPointer(backend), *session);
}
