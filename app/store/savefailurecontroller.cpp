/*
 * Keeps one error text for the store and one for the preferences, set by their failure signals and
 * emptied by their success signals, and uses them to decide whether a quit may go ahead. A quit
 * request first tries to save what is pending; if that fails, the confirmation is shown and the
 * quit waits. It then ends by quitAnyway(), by cancelQuit(), or from setError() once neither side
 * has unsaved changes.
 */
#include "app/store/savefailurecontroller.h"

#include "platform/store/modelcontext.h"
#include "platform/userdefaults.h"

SaveFailureController::SaveFailureController(ModelContext &context, UserDefaults &defaults, QuitFunction quit,
                                             QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_defaults(defaults)
    , m_quit(std::move(quit))
{
    connect(&context, &ModelContext::saveFailed, this, [this](const QString &error) { setError(m_storeError, error); });
    connect(&context, &ModelContext::saved, this, [this] { setError(m_storeError, {}); });
    connect(&defaults, &UserDefaults::saveFailed, this, [this](const QString &error) {
        setError(m_preferencesError, tr("Your preferences couldn't be saved: %1").arg(error));
    });
    connect(&defaults, &UserDefaults::saved, this, [this] { setError(m_preferencesError, {}); });
}

QString SaveFailureController::message() const
{
    return m_storeError.isEmpty() ? m_preferencesError : m_storeError;
}

QString SaveFailureController::quitConsequence() const
{
    const QString lost = tr("If you quit now, the changes made since the last successful save are lost.");
    const QString kept = tr("Your preferences are kept and written when Quorvale starts again.");
    if (m_storeError.isEmpty())
        return m_preferencesError.isEmpty() ? QString() : kept;
    return m_preferencesError.isEmpty() ? lost : tr("%1 %2").arg(lost, kept);
}

void SaveFailureController::retry()
{
    (void)saveEverything();
}

void SaveFailureController::requestQuit()
{
    if (confirmQuit())
        m_quit();
}

bool SaveFailureController::confirmQuit()
{
    // Once confirmed, later calls agree without saving or asking again.
    if (m_quitConfirmed)
        return true;
    if (!saveEverything()) {
        setQuitConfirmationPresented(true);
        return false;
    }
    m_quitConfirmed = true;
    return true;
}

void SaveFailureController::quitAnyway()
{
    // Set before m_quit() runs, so a confirmQuit() reached while quitting returns true instead of
    // presenting the question again.
    m_quitConfirmed = true;
    setQuitConfirmationPresented(false);
    m_quit();
}

void SaveFailureController::cancelQuit()
{
    setQuitConfirmationPresented(false);
}

bool SaveFailureController::saveEverything()
{
    // Each reports its own outcome through its signals; both are tried whatever the other does.
    const bool storeSaved = !m_context.hasChanges() || m_context.save().isOk();
    // This save returns its error text, so an empty string means success.
    const bool preferencesSaved = !m_defaults.hasUnsavedChanges() || m_defaults.save().isEmpty();
    return storeSaved && preferencesSaved;
}

void SaveFailureController::setError(QString &side, const QString &error)
{
    // An unchanged text emits nothing, but the check below still runs, since a save can succeed
    // while the text was already empty.
    if (side != error) {
        side = error;
        Q_EMIT failedChanged();
    }
    // A quit that waited for the saves goes ahead once nothing would be lost any more.
    if (m_quitConfirmationPresented && !m_context.hasChanges() && !m_defaults.hasUnsavedChanges()) {
        // Hiding the confirmation first makes the condition above false, so a further setError()
        // call can't start a second quit.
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
