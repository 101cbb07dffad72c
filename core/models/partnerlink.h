/*
 * Keeps the state of one partner connection: who the partner is, how far the connection has come,
 * and two preferences. Setters hand the member, the new value and the field name to assign(). QML
 * sees read-only properties with one shared changed signal, and the optional values pass through
 * QmlForm on the way there.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

// One partner connection as this machine knows it. Its status is "invited" (replaced at once by
// its creator), "pending", "active" or "revoked" (no partner); it never leaves the machine.
class PartnerLink : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString partnerEmail READ partnerEmail NOTIFY changed)
    Q_PROPERTY(QVariant partnerAccountID READ partnerAccountIDForQml NOTIFY changed)
    Q_PROPERTY(QVariant pairID READ pairIDForQml NOTIFY changed)
    Q_PROPERTY(QVariant connectedAt READ connectedAtForQml NOTIFY changed)
    Q_PROPERTY(bool shareNewListsByDefault READ shareNewListsByDefault NOTIFY changed)
    Q_PROPERTY(bool notifyOnPartnerActivity READ notifyOnPartnerActivity NOTIFY changed)

public:
    // The default argument makes this the default constructor too; explicit keeps a plain string
    // from turning into a link.
    explicit PartnerLink(const QString &partnerEmail = {});
    explicit PartnerLink(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString status() const { return m_status; }
    // Takes the text as given, so the caller must pass one of the statuses listed above.
    void setStatus(const QString &value) { assign(m_status, value, "status"); }
    [[nodiscard]] QString partnerEmail() const { return m_partnerEmail; }
    void setPartnerEmail(const QString &value) { assign(m_partnerEmail, value, "partnerEmail"); }
    [[nodiscard]] std::optional<QUuid> partnerAccountID() const { return m_partnerAccountID; }
    // Passing std::nullopt clears the ID; the pair ID and the connection time work the same way.
    void setPartnerAccountID(const std::optional<QUuid> &value)
    {
        assign(m_partnerAccountID, value, "partnerAccountID");
    }
    [[nodiscard]] std::optional<QUuid> pairID() const { return m_pairID; }
    void setPairID(const std::optional<QUuid> &value) { assign(m_pairID, value, "pairID"); }
    [[nodiscard]] std::optional<QDateTime> connectedAt() const { return m_connectedAt; }
    void setConnectedAt(const std::optional<QDateTime> &value) { assign(m_connectedAt, value, "connectedAt"); }
    [[nodiscard]] bool shareNewListsByDefault() const { return m_shareNewListsByDefault; }
    void setShareNewListsByDefault(bool value) { assign(m_shareNewListsByDefault, value, "shareNewListsByDefault"); }
    [[nodiscard]] bool notifyOnPartnerActivity() const { return m_notifyOnPartnerActivity; }
    void setNotifyOnPartnerActivity(bool value) { assign(m_notifyOnPartnerActivity, value, "notifyOnPartnerActivity"); }

private:
    // These three adapters exist because std::optional members are exposed to QML as QVariant,
    // while C++ callers keep the typed getters.
    [[nodiscard]] QVariant partnerAccountIDForQml() const { return QmlForm::of(m_partnerAccountID); }
    [[nodiscard]] QVariant pairIDForQml() const { return QmlForm::of(m_pairID); }
    [[nodiscard]] QVariant connectedAtForQml() const { return QmlForm::of(m_connectedAt); }

    // The starting status of a link made from an address, until setStatus() replaces it.
    QString m_status = QStringLiteral("invited");
    QString m_partnerEmail;
    std::optional<QUuid> m_partnerAccountID;
    std::optional<QUuid> m_pairID;
    std::optional<QDateTime> m_connectedAt;
    // The two preferences start out opposite: new lists are not shared by default, while notices
    // of partner activity are on.
    bool m_shareNewListsByDefault = false;
    bool m_notifyOnPartnerActivity = true;
};
