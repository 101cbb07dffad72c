#include "app/store/savefailurecontroller.h"

#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

SaveFailureController::SaveFailureController(ModelContext &context, QuitFunction quit, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_quit(std::move(quit))
{
    connect(&context, &ModelContext::saveFailed, this, &SaveFailureController::saveFailed);
    connect(&context, &ModelContext::saved, this, &SaveFailureController::saved);
}

void SaveFailureController::retry()
{
    saveOrKeepPending(m_context);
}

void SaveFailureController::requestQuit()
{
    if (confirmQuit())
        m_quit();
}

bool SaveFailureController::confirmQuit()
{
    if (m_quitConfirmed)
        return true;
    if (m_context.hasChanges() && !m_context.save().isOk()) {
        setQuitConfirmationPresented(true);
        return false;
    }
    m_quitConfirmed = true;
    return true;
}

void SaveFailureController::quitAnyway()
{
    m_quitConfirmed = true;
    setQuitConfirmationPresented(false);
    m_quit();
}

void SaveFailureController::cancelQuit()
{
    setQuitConfirmationPresented(false);
}

void SaveFailureController::saveFailed(const QString &error)
{
    if (error == m_message)
        return;
    m_message = error;
    Q_EMIT failedChanged();
}

void SaveFailureController::saved()
{
    if (!m_message.isEmpty()) {
        m_message.clear();
        Q_EMIT failedChanged();
    }
    // A quit that waited for this save goes ahead: nothing is lost any more.
    if (m_quitConfirmationPresented) {
        setQuitConfirmationPresented(false);
        m_quitConfirmed = true;
        m_quit();
    }
}

void SaveFailureController::setQuitConfirmationPresented(bool presented)
{
    if (m_quitConfirmationPresented == presented)
        return;
    m_quitConfirmationPresented = presented;
    Q_EMIT quitConfirmationPresentedChanged();
}
