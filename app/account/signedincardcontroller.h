#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ModelContext;
class SyncEngine;
class UserAccount;

// The signed-in account card: who is signed in, signing out, and the notice with its resend
// button while the back end says the address is not verified.
class SignedInCardController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    /// The back end said the address is not verified.
    Q_PROPERTY(bool showsVerifyNotice READ showsVerifyNotice NOTIFY changed)
    Q_PROPERTY(QString verifyText READ verifyText NOTIFY changed)
    Q_PROPERTY(bool verifyBusy READ verifyBusy NOTIFY changed)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed)
    Q_PROPERTY(QString resendLabel READ resendLabel NOTIFY changed)
    /// The last failed resend; empty for none.
    Q_PROPERTY(QString verifyError READ verifyError NOTIFY changed)

public:
    explicit SignedInCardController(QObject *parent = nullptr);
    SignedInCardController(SyncEngine &engine, ModelContext &context, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QString name() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] QString colorHex() const;
    [[nodiscard]] bool showsVerifyNotice() const { return m_emailVerified == false; }
    [[nodiscard]] QString verifyText() const;
    [[nodiscard]] bool verifyBusy() const { return m_verifyBusy; }
    [[nodiscard]] bool canResend() const { return !m_verifyBusy && !m_verifySent; }
    [[nodiscard]] QString resendLabel() const;
    [[nodiscard]] const QString &verifyError() const { return m_verifyError; }

    // Asks the back end whether the address is verified; the card calls it as it appears.
    Q_INVOKABLE void checkVerification();
    // Ends the session at once, then tells the back end, which may fail unseen.
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void resendVerification();

Q_SIGNALS:
    void changed();

private:
    void attach(SyncEngine &engine, ModelContext &context);
    [[nodiscard]] UserAccount *account() const;

    SyncEngine *m_engine = nullptr;
    ModelContext *m_context = nullptr;
    std::optional<bool> m_emailVerified;
    bool m_verifyBusy = false;
    bool m_verifySent = false;
    QString m_verifyError;
    // Each check moves it on, so an older answer that arrives late is dropped.
    quint64 m_checkGeneration = 0;
};
