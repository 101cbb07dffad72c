#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class SettingsStore;
class SyncEngine;

// The signed-out account card: signs in to a cloud account or creates one, and asks for a
// password-reset mail. The password lives only here and goes to the back end, which keeps
// whatever tokens it needs.
class SignInFormController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// Creating an account rather than signing in.
    Q_PROPERTY(bool signUp READ signUp WRITE setSignUp NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY changed)
    Q_PROPERTY(bool revealPassword READ revealPassword WRITE setRevealPassword NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    /// The red banner's text; empty for none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    /// The green note's text; empty for none.
    Q_PROPERTY(QString infoMessage READ infoMessage NOTIFY changed)
    /// The red line under the address; empty for none.
    Q_PROPERTY(QString emailHint READ emailHint NOTIFY changed)
    /// The line under the password; empty for none, red when passwordHintIsError, ticked when
    /// passwordHintIsMet. Creating an account, it stays from the first key to a valid password.
    Q_PROPERTY(QString passwordHint READ passwordHint NOTIFY changed)
    Q_PROPERTY(bool passwordHintIsError READ passwordHintIsError NOTIFY changed)
    Q_PROPERTY(bool passwordHintIsMet READ passwordHintIsMet NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(QString revealLabel READ revealLabel NOTIFY changed)
    /// The mode picker's segments as MenuChoices: signing in, then creating an account.
    Q_PROPERTY(QVariantList modeChoices READ modeChoices CONSTANT)

public:
    explicit SignInFormController(QObject *parent = nullptr);
    SignInFormController(SyncEngine &engine, SettingsStore &settings, ModelContext &context, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] bool signUp() const { return m_signUp; }
    void setSignUp(bool signUp);
    [[nodiscard]] const QString &email() const { return m_email; }
    void setEmail(const QString &email);
    [[nodiscard]] const QString &password() const { return m_password; }
    void setPassword(const QString &password);
    [[nodiscard]] const QString &displayName() const { return m_displayName; }
    void setDisplayName(const QString &name);
    [[nodiscard]] bool revealPassword() const { return m_revealPassword; }
    void setRevealPassword(bool reveal);
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] const QString &infoMessage() const { return m_infoMessage; }

    [[nodiscard]] bool isEmailValid() const;
    [[nodiscard]] QString emailHint() const;
    [[nodiscard]] QString passwordHint() const;
    [[nodiscard]] bool passwordHintIsError() const;
    [[nodiscard]] bool passwordHintIsMet() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] QString submitLabel() const;
    [[nodiscard]] QString revealLabel() const;
    [[nodiscard]] static QVariantList modeChoices();

    // Signs in or up; a complete form only, one request at a time.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void forgotPassword();

Q_SIGNALS:
    void changed();

private:
    void attach(SyncEngine &engine, SettingsStore &settings, ModelContext &context);
    [[nodiscard]] bool isPasswordLongEnough() const;
    void setWorking(bool working);
    void showMessages(const QString &error, const QString &info);

    SyncEngine *m_engine = nullptr;
    SettingsStore *m_settings = nullptr;
    ModelContext *m_context = nullptr;
    bool m_signUp = false;
    QString m_email;
    QString m_password;
    QString m_displayName;
    bool m_revealPassword = false;
    bool m_isWorking = false;
    QString m_errorMessage;
    QString m_infoMessage;
};
