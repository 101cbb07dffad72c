/*
 * Declares the record of a settled sync conflict: which entity it was about, how it ended and
 * when. The getters return the members, while the setters go through the base's assign with the
 * property's name. The entity is held as a kind, an id and a title instead of a relation, so the
 * record doesn't depend on the entity still existing.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

// One conflict the sync engine settled when a pulled change met an unsynced local edit:
// "localWon" kept the newer local edit, "remoteWon" took the newer remote one. Never changed
// after it is made.
class SyncConflict : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString entityKind READ entityKind NOTIFY changed)
    Q_PROPERTY(QString entityID READ entityIDForQml NOTIFY changed)
    Q_PROPERTY(QString entityTitle READ entityTitle NOTIFY changed)
    Q_PROPERTY(QString resolution READ resolution NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QDateTime occurredAt READ occurredAt NOTIFY changed)

public:
    SyncConflict();
    explicit SyncConflict(const LoadingTag &tag);
    SyncConflict(const QString &entityKind, const QUuid &entityID, const QString &entityTitle,
                 const QString &resolution, const QString &detail);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString entityKind() const { return m_entityKind; }
    // The name passed to assign is the same text as the field's descriptor and Q_PROPERTY carry;
    // keep the three alike when renaming.
    void setEntityKind(const QString &value) { assign(m_entityKind, value, "entityKind"); }
    [[nodiscard]] QUuid entityID() const { return m_entityID; }
    void setEntityID(const QUuid &value) { assign(m_entityID, value, "entityID"); }
    [[nodiscard]] QString entityTitle() const { return m_entityTitle; }
    void setEntityTitle(const QString &value) { assign(m_entityTitle, value, "entityTitle"); }
    [[nodiscard]] QString resolution() const { return m_resolution; }
    // Any text is accepted here; nothing checks it against the two known outcomes.
    void setResolution(const QString &value) { assign(m_resolution, value, "resolution"); }
    [[nodiscard]] QString detail() const { return m_detail; }
    void setDetail(const QString &value) { assign(m_detail, value, "detail"); }
    [[nodiscard]] QDateTime occurredAt() const { return m_occurredAt; }
    void setOccurredAt(const QDateTime &value) { assign(m_occurredAt, value, "occurredAt"); }

private:
    // QML sees the id as text, while C++ callers get the QUuid from entityID().
    [[nodiscard]] QString entityIDForQml() const { return QmlForm::of(m_entityID); }

    QString m_entityKind;
    QUuid m_entityID;
    QString m_entityTitle;
    QString m_resolution;
    QString m_detail;
    // Has no initialiser, so it is an invalid date after the LoadingTag constructor.
    QDateTime m_occurredAt;
};
