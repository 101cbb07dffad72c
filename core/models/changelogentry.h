#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

// One local change waiting in the sync outbox: which record of which kind, "upsert" or
// "delete", the payload if any, when it was recorded and whether it has been pushed. A row that
// is not a local edit keeps the time of the last edit applied from elsewhere, and is never sent;
// nor is one that keeps a change from elsewhere aside until this device can take it.
class ChangeLogEntry : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString entityKind READ entityKind NOTIFY changed)
    Q_PROPERTY(QString entityID READ entityIDForQml NOTIFY changed)
    Q_PROPERTY(QString operation READ operation NOTIFY changed)
    Q_PROPERTY(QVariant payloadData READ payloadDataForQml NOTIFY changed)
    Q_PROPERTY(QDateTime timestamp READ timestamp NOTIFY changed)
    Q_PROPERTY(bool synced READ synced NOTIFY changed)
    Q_PROPERTY(bool isLocalEdit READ isLocalEdit NOTIFY changed)
    Q_PROPERTY(QVariant fieldTimes READ fieldTimesForQml NOTIFY changed)
    Q_PROPERTY(bool removedByUser READ removedByUser NOTIFY changed)
    Q_PROPERTY(QVariant sentAt READ sentAtForQml NOTIFY changed)
    Q_PROPERTY(bool keptAside READ keptAside NOTIFY changed)
    Q_PROPERTY(bool byPartner READ byPartner NOTIFY changed)
    Q_PROPERTY(QVariant ownerEditedAt READ ownerEditedAtForQml NOTIFY changed)
    Q_PROPERTY(bool removedByOwner READ removedByOwner NOTIFY changed)

public:
    ChangeLogEntry();
    explicit ChangeLogEntry(const LoadingTag &tag);
    ChangeLogEntry(const QString &entityKind, const QUuid &entityID, const QString &operation,
                   std::optional<QByteArray> payloadData);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString entityKind() const { return m_entityKind; }
    void setEntityKind(const QString &value) { assign(m_entityKind, value, "entityKind"); }
    [[nodiscard]] QUuid entityID() const { return m_entityID; }
    void setEntityID(const QUuid &value) { assign(m_entityID, value, "entityID"); }
    [[nodiscard]] QString operation() const { return m_operation; }
    void setOperation(const QString &value) { assign(m_operation, value, "operation"); }
    [[nodiscard]] std::optional<QByteArray> payloadData() const { return m_payloadData; }
    void setPayloadData(const std::optional<QByteArray> &value) { assign(m_payloadData, value, "payloadData"); }
    [[nodiscard]] QDateTime timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime &value) { assign(m_timestamp, value, "timestamp"); }
    [[nodiscard]] bool synced() const { return m_synced; }
    void setSynced(bool value) { assign(m_synced, value, "synced"); }
    // Rows written before this field existed read as false; those that wait unsent are still
    // local edits, since only local edits are ever unsent.
    [[nodiscard]] bool isLocalEdit() const { return m_isLocalEdit; }
    void setIsLocalEdit(bool value) { assign(m_isLocalEdit, value, "isLocalEdit"); }
    // When each field the row stands for was edited, as the sync engine keeps it; none on rows
    // written before fields had times, which stand for the whole record at `timestamp`.
    [[nodiscard]] std::optional<QByteArray> fieldTimes() const { return m_fieldTimes; }
    void setFieldTimes(const std::optional<QByteArray> &value) { assign(m_fieldTimes, value, "fieldTimes"); }
    // A delete the user made, on this device or another of theirs. Rows written before this field
    // existed read as false; a local delete among them was the user's all the same.
    [[nodiscard]] bool removedByUser() const { return m_removedByUser; }
    void setRemovedByUser(bool value) { assign(m_removedByUser, value, "removedByUser"); }
    // A partner's delete of their own record that one of their devices sent, not a withdrawal: it
    // takes their edits made before it, as the user's delete takes hers. Rows written before this
    // field existed read as false.
    [[nodiscard]] bool removedByOwner() const { return m_removedByOwner; }
    void setRemovedByOwner(bool value) { assign(m_removedByOwner, value, "removedByOwner"); }
    // When this device sent its edit, by its own clock; none while it waits, for rows it did not
    // make, and for rows sent before this field existed.
    [[nodiscard]] std::optional<QDateTime> sentAt() const { return m_sentAt; }
    void setSentAt(const std::optional<QDateTime> &value) { assign(m_sentAt, value, "sentAt"); }
    // Whether the payload is a change pulled from elsewhere, as it came, that waits aside for what
    // it needs here; such a row is no edit of its record. Rows written before this field existed
    // read as false.
    [[nodiscard]] bool keptAside() const { return m_keptAside; }
    void setKeptAside(bool value) { assign(m_keptAside, value, "keptAside"); }
    // Whether the row keeps the times of a partner's edits of the user's record, which never
    // outrank the user's delete of it. Rows written before this field existed read as false.
    [[nodiscard]] bool byPartner() const { return m_byPartner; }
    void setByPartner(bool value) { assign(m_byPartner, value, "byPartner"); }
    // The newest edit of the record by its owner that the change the row keeps told of, apart from
    // its field times: her edit of a field a newer edit of a partner's holds leaves no field time.
    // None on local edits and on rows written before this field existed.
    [[nodiscard]] std::optional<QDateTime> ownerEditedAt() const { return m_ownerEditedAt; }
    void setOwnerEditedAt(const std::optional<QDateTime> &value) { assign(m_ownerEditedAt, value, "ownerEditedAt"); }

private:
    [[nodiscard]] QString entityIDForQml() const { return QmlForm::of(m_entityID); }
    [[nodiscard]] QVariant payloadDataForQml() const { return QmlForm::of(m_payloadData); }
    [[nodiscard]] QVariant fieldTimesForQml() const { return QmlForm::of(m_fieldTimes); }
    [[nodiscard]] QVariant sentAtForQml() const { return QmlForm::of(m_sentAt); }
    [[nodiscard]] QVariant ownerEditedAtForQml() const { return QmlForm::of(m_ownerEditedAt); }

    QString m_entityKind;
    QUuid m_entityID;
    QString m_operation;
    std::optional<QByteArray> m_payloadData;
    QDateTime m_timestamp;
    bool m_synced = false;
    bool m_isLocalEdit = false;
    std::optional<QByteArray> m_fieldTimes;
    bool m_removedByUser = false;
    bool m_removedByOwner = false;
    std::optional<QDateTime> m_sentAt;
    bool m_keptAside = false;
    bool m_byPartner = false;
    std::optional<QDateTime> m_ownerEditedAt;
};
