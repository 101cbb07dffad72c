#pragma once

#include "core/services/sync/partnerconnection.h"
#include "core/services/sync/remotechange.h"
#include "core/services/sync/syncresult.h"
#include "core/services/sync/syncsession.h"

#include <QDir>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The server side of the demo cloud: accounts, the append-only change list and the signed-in
// session, kept as three JSON files in one folder and read afresh by every operation. Files are
// replaced atomically; one that cannot be read is set aside under a new name, never overwritten.
class DemoCloudStore {
public:
    // The simulated partner every invitation links.
    static const QUuid partnerID;

    struct StoredAccount {
        QUuid id;
        QString email;
        QString displayName;
        QString colorHex;
        QString salt;
        QString passwordHash;
        std::optional<QUuid> partnerID;
        std::optional<QString> partnerStatus;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static std::optional<StoredAccount> fromJson(const QJsonObject &object);
    };

    explicit DemoCloudStore(const QString &directory);

    [[nodiscard]] SyncResult<SyncSession> signUp(const QString &email, const QString &password,
                                                 const QString &displayName);
    [[nodiscard]] SyncResult<SyncSession> signIn(const QString &email, const QString &password);
    // Stores the changes in order, each stamped with the store's own increasing time as
    // `updatedAt` and a row id; the device's time stays in `clientUpdatedAt`. Another account's
    // change of a record the others read only as readByOthers() lets it through.
    [[nodiscard]] SyncResult<void> append(const QList<RemoteChange> &changes);
    // The stored changes after the date that the account reads, oldest first, without those the
    // asking installation made itself: by its device id where a change has one, else by its author.
    [[nodiscard]] QList<RemoteChange> pull(const std::optional<QDateTime> &since, const QUuid &author,
                                           const std::optional<QUuid> &device) const;
    void linkDemoPartner(const SyncSession &owner);
    [[nodiscard]] PartnerStatus partnerStatus(const QUuid &owner) const;
    // The partner takes over or completes one shared open task; false when it did nothing.
    [[nodiscard]] bool synthesizePartnerActivity(const SyncSession &owner);

    [[nodiscard]] std::optional<SyncSession> storedSession() const;
    void removeSession();

    [[nodiscard]] static QString hash(const QString &password, const QString &salt);
    [[nodiscard]] QString directory() const { return m_directory.path(); }

private:
    // A stored change, and whether only its author's devices read it.
    struct StoredChange {
        RemoteChange change;
        bool authorOnly = false;
    };

    // Whether other accounts read the change, judged as it is stored: its author's change of a
    // record of their own, and a current partner's edit of the owner's task, list or habit while
    // she shares it with them, as her edits stored so far leave its sharing field by field.
    [[nodiscard]] static bool readByOthers(const QList<StoredChange> &stored, const QList<StoredAccount> &accounts,
                                           const RemoteChange &change);
    // The changes other accounts read.
    [[nodiscard]] static QList<RemoteChange> readByOthers(const QList<StoredChange> &stored);

    [[nodiscard]] QList<StoredAccount> loadAccounts() const;
    [[nodiscard]] QList<StoredChange> loadChanges() const;
    [[nodiscard]] bool writeAccounts(const QList<StoredAccount> &accounts);
    [[nodiscard]] bool writeChanges(const QList<StoredChange> &changes);
    [[nodiscard]] bool writeSession(const SyncSession &session);
    // The file's top-level array, empty when the file is missing or set aside.
    [[nodiscard]] std::optional<QJsonArray> readArray(const QString &name) const;
    [[nodiscard]] bool writeBytes(const QString &name, const QByteArray &bytes);
    void setAside(const QString &name) const;

    QDir m_directory;
};
