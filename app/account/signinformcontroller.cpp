/*
 * Holds the fields of the sign-in form and works out the hints and button states from them on
 * demand, so a setter only stores its value and raises the one changed signal. A submit goes from
 * the form check to the back end and, on success, on to the settings, the account row and the
 * engine. Both kinds of request run as coroutines with m_isWorking set, which refuses a second
 * request and a change of mode until the answer is in.
 */
#include "app/account/signinformcontroller.h"

#include "app/account/accountui.h"
#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/signedinuser.h"
#include "core/services/sync/syncengine.h"
#include "core/support/graphemes.h"

#include <QCoroTask>

namespace {
// The hint texts below spell this number out and have to change with it.
constexpr int shortestPassword = 8;
} // namespace

SignInFormController::SignInFormController(QObject *parent)
    : QObject(parent)
{
}

SignInFormController::SignInFormController(SyncEngine &engine, SettingsStore &settings, ModelContext &context,
                                           QObject *parent)
    : QObject(parent)
{
    attach(engine, settings, context);
}

void SignInFormController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.syncEngine(), services.settings(), services.context());
}

void SignInFormController::attach(SyncEngine &engine, SettingsStore &settings, ModelContext &context)
{
    m_engine = &engine;
    m_settings = &settings;
    m_context = &context;
}

void SignInFormController::setSignUp(bool signUp)
{
    if (m_signUp == signUp || m_isWorking)
        return;
    m_signUp = signUp;
    Q_EMIT changed();
}

void SignInFormController::setEmail(const QString &email)
{
    // An equal value raises no signal, so a two-way binding in QML comes to rest instead of
    // echoing.
    if (m_email == email)
        return;
    m_email = email;
    Q_EMIT changed();
}

void SignInFormController::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    Q_EMIT changed();
}

void SignInFormController::setDisplayName(const QString &name)
{
    if (m_displayName == name)
        return;
    m_displayName = name;
    Q_EMIT changed();
}

void SignInFormController::setRevealPassword(bool reveal)
{
    if (m_revealPassword == reveal)
        return;
    m_revealPassword = reveal;
    Q_EMIT changed();
}

bool SignInFormController::isEmailValid() const
{
    return AccountUI::isAccountEmail(m_email);
}

bool SignInFormController::isPasswordLongEnough() const
{
    // Counts graphemes rather than QString units, so a letter with a combining accent is one of
    // the eight. The password is not trimmed, so blanks count too.
    return Graphemes::count(m_password) >= shortestPassword;
}

QString SignInFormController::emailHint() const
{
    // An address of nothing but blanks is treated as not yet typed and draws no complaint.
    if (AccountUI::trimmed(m_email).isEmpty() || isEmailValid())
        return {};
    return tr("Enter a valid email address.");
}

QString SignInFormController::passwordHint() const
{
    // The error comes first and applies in both modes: three characters give it whether signing in
    // or creating an account. With no characters, or with eight, the neutral line shows only when
    // creating one.
    if (passwordHintIsError())
        return tr("Password must be at least 8 characters.");
    if (m_signUp)
        return tr("Use at least 8 characters.");
    return {};
}

bool SignInFormController::passwordHintIsError() const
{
    return !m_password.isEmpty() && !isPasswordLongEnough();
}

bool SignInFormController::passwordHintIsMet() const
{
    return m_signUp && isPasswordLongEnough();
}

bool SignInFormController::canSubmit() const
{
    // A name is required only when creating an account, and blanks alone do not make one.
    const bool nameValid = !m_signUp || !AccountUI::trimmed(m_displayName).isEmpty();
    return !m_isWorking && isEmailValid() && isPasswordLongEnough() && nameValid;
}

QString SignInFormController::submitLabel() const
{
    return m_signUp ? tr("Create Account") : tr("Sign In");
}

QString SignInFormController::revealLabel() const
{
    return m_revealPassword ? tr("Hide password") : tr("Show password");
}

QVariantList SignInFormController::modeChoices()
{
    return MenuChoice::list({ MenuChoice(tr("Sign In")), MenuChoice(tr("Create Account")) });
}

void SignInFormController::setWorking(bool working)
{
    m_isWorking = working;
    Q_EMIT changed();
}

void SignInFormController::showMessages(const QString &error, const QString &info)
{
    // Both texts are replaced together, so an old error cannot stay beside a new note.
    m_errorMessage = error;
    m_infoMessage = info;
    Q_EMIT changed();
}

void SignInFormController::submit()
{
    if (m_isWorking || !canSubmit() || !m_engine)
        return;
    SyncBackend *backend = m_engine->backend();
    if (!backend) {
        showMessages(tr("Syncing isn't available right now. Please try again in a moment."), {});
        return;
    }
    showMessages({}, {});
    setWorking(true);
    // The address and the name go out trimmed, the password exactly as typed.
    const QString email = AccountUI::trimmed(m_email);
    // Only the chosen branch is evaluated, so a single request is made. The coroutine below takes
    // the task over and keeps it until the answer arrives.
    QCoro::Task<SyncResult<SyncSession>> request = m_signUp
        ? backend->signUp(email, m_password, AccountUI::trimmed(m_displayName))
        : backend->signIn(email, m_password);
    [](QPointer<SignInFormController> self, QCoro::Task<SyncResult<SyncSession>> request) -> QCoro::Task<> {
        SyncResult<SyncSession> result = co_await std::move(request);
        if (!self)
            co_return;
        if (!result.isOk()) {
            self->showMessages(AccountUI::readableError(result.error()), {});
            self->setWorking(false);
            co_return;
        }
        const SyncSession session = result.takeValue();
        // Sync is switched on and the account row written before the engine gets the session, so
        // whatever reacts to the session finds both in place. The full upload is queued last, once
        // there is a session to send it under.
        self->m_settings->setSyncEnabled(true);
        SignedInUser::upsertMe(session, *self->m_context);
        self->m_engine->setSession(session);
        self->m_engine->enqueueFullReupload();
        // Dropped once it has served; after a failure it stays, so the user can correct it. The
        // signal from setWorking announces this change too.
        self->m_password.clear();
        self->setWorking(false);
    }(QPointer(this), std::move(request));
}

void SignInFormController::forgotPassword()
{
    if (m_isWorking || !m_engine)
        return;
    showMessages({}, {});
    // Only the address matters here; canSubmit would demand a password as well.
    if (!isEmailValid()) {
        showMessages(tr("Type your email above first, then click Forgot password."), {});
        return;
    }
    SyncBackend *backend = m_engine->backend();
    if (!backend) {
        showMessages(tr("Syncing isn't available right now. Please try again in a moment."), {});
        return;
    }
    setWorking(true);
    [](QPointer<SignInFormController> self, QCoro::Task<SyncResult<void>> request) -> QCoro::Task<> {
        const SyncResult<void> result = co_await std::move(request);
        if (!self)
            co_return;
        // The text leaves open whether the address has an account, so it holds for an unknown
        // address as well.
        if (result.isOk())
            self->showMessages({},
                               tr("Check your inbox \u2014 if that address has a Quorvale account, a reset link "
                                  "is on its way."));
        else
            self->showMessages(AccountUI::readableError(result.error()), {});
        self->setWorking(false);
    }(QPointer(this), backend->requestPasswordReset(AccountUI::trimmed(m_email)));
}
