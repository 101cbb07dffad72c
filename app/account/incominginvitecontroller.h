#pragma once

#include "core/services/sync/partnerconnection.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SyncEngine;

// An invitation someone sent: accepting or declining it through the engine, which refreshes
// the pairs; the reconciliation does the rest.
class IncomingInviteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Invitation cards are made by the Privacy & Sharing tab")
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    /// Why the last answer failed; empty for none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    IncomingInviteController(SyncEngine &engine, QObject *parent = nullptr);

    void show(const PartnerConnection &connection);

    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }

    // One answer at a time.
    Q_INVOKABLE void respond(bool accept);

Q_SIGNALS:
    void changed();

private:
    SyncEngine &m_engine;
    PartnerConnection m_connection;
    bool m_isWorking = false;
    QString m_errorMessage;
};
