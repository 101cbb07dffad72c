#pragma once

#include "core/services/sync/partnerconnection.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ModelContext;
class PartnerLink;
class SyncEngine;
class UserAccount;

// One person the user shares with: name, state and disconnecting. Disconnecting waits for the
// server; only once it agrees (or when nobody is signed in, so there is no server to ask) does
// the link go, with the partner's busy times, so a refused request leaves the card to retry.
class PartnerCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Partner cards are made by the Privacy & Sharing tab")
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(PartnerCardController::Badge badge READ badge NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    /// Why the last disconnect failed; empty for none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    // What the badge says of the link, which the card draws in Theme's success, warning or
    // destructive colour.
    enum class Badge { Active, Pending, Ended };
    Q_ENUM(Badge)

    PartnerCardController(SyncEngine &engine, ModelContext &context, QObject *parent = nullptr);

    // What the card shows; the tab hands them over again after each change.
    void show(PartnerLink *link, UserAccount *account, const std::optional<PartnerConnection> &connection);
    [[nodiscard]] PartnerLink *link() const;

    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] QString colorHex() const;
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] Badge badge() const;
    [[nodiscard]] QString confirmTitle() const;
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }

    // The user confirmed; one request at a time.
    Q_INVOKABLE void disconnect();

Q_SIGNALS:
    void changed();

private:
    // The server has answered and no longer lists the pair: the card keeps its place but reads
    // as disconnected.
    [[nodiscard]] bool isGoneFromServer() const;
    // Logs the disconnection, deletes the link and the busy times it brought, and saves.
    void forgetLocally();
    void purgeReceivedBusyBlocks(const std::optional<QUuid> &ownerAccountID, const QUuid &ownLinkID);
    void finish(const std::optional<QString> &error);

    SyncEngine &m_engine;
    ModelContext &m_context;
    QPointer<PartnerLink> m_link;
    QPointer<UserAccount> m_account;
    std::optional<PartnerConnection> m_connection;
    bool m_isWorking = false;
    QString m_errorMessage;
};
