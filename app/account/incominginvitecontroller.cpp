/*
 * Holds one incoming invitation and carries the user's answer to the engine. show() supplies the
 * invitation, the getters read from it, and respond() runs a coroutine that turns the outcome into
 * the working flag and error text. Every visible change is announced through the one changed
 * signal.
 */
#include "app/account/incominginvitecontroller.h"

#include "app/account/accountui.h"
#include "core/services/sync/syncengine.h"

#include <QCoroTask>
#include <QPointer>

IncomingInviteController::IncomingInviteController(SyncEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

void IncomingInviteController::show(const PartnerConnection &connection)
{
    if (m_connection == connection)
        return;
    m_connection = connection;
    Q_EMIT changed();
}

QString IncomingInviteController::shownName() const
{
    return m_connection.partner.displayName.isEmpty() ? m_connection.partner.email : m_connection.partner.displayName;
}

QString IncomingInviteController::initials() const
{
    return AccountUI::initials(m_connection.partner.email);
}

// The flag is raised before the engine is called, because a task that is already finished lets the
// coroutine clear it at once.
void IncomingInviteController::respond(bool accept)
{
    if (m_isWorking)
        return;
    m_errorMessage.clear();
    m_isWorking = true;
    Q_EMIT changed();
    // The lambda captures nothing: its parameters live in the coroutine frame, whereas captures
    // would die with the temporary lambda at the end of this statement.
    [](QPointer<IncomingInviteController> self, QCoro::Task<SyncResult<void>> answering) -> QCoro::Task<> {
        const SyncResult<void> answer = co_await std::move(answering);
        // The card may be destroyed while the answer is awaited; its outcome is then dropped.
        if (!self)
            co_return;
        if (!answer.isOk())
            self->m_errorMessage = AccountUI::readableError(answer.error());
        self->m_isWorking = false;
        Q_EMIT self->changed();
    }(QPointer(this), m_engine.respond(m_connection, accept));
}
