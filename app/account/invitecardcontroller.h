#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SyncEngine;

// The last card of the sharing section: invites someone by address through the current back
// end, then refreshes the pairs; the reconciliation makes the new link.
class InviteCardController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// Someone is connected or invited already; only the texts change.
    Q_PROPERTY(bool hasConnections READ hasConnections WRITE setHasConnections NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(bool canInvite READ canInvite NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    /// Why the last invitation failed; empty for none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)

public:
    explicit InviteCardController(QObject *parent = nullptr);
    explicit InviteCardController(SyncEngine &engine, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] bool hasConnections() const { return m_hasConnections; }
    void setHasConnections(bool has);
    [[nodiscard]] const QString &email() const { return m_email; }
    void setEmail(const QString &email);
    // Someone is signed in.
    [[nodiscard]] bool canInvite() const;
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;

    // From the button and from Return; a valid address only, one request at a time.
    Q_INVOKABLE void invite();

Q_SIGNALS:
    void changed();

private:
    void attach(SyncEngine &engine);

    SyncEngine *m_engine = nullptr;
    bool m_hasConnections = false;
    QString m_email;
    bool m_isWorking = false;
    QString m_errorMessage;
};
