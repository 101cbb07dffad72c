#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QUuid>
#include <optional>

// A partner's busy time without any detail: the when of one of their tasks. Its id is the one
// the partner publishes the task's availability under, and the store keeps one block per id:
// inserting a block with a known id replaces the stored one.
class SharedBusyBlock : public PersistentModel {
    Q_OBJECT
    /// The day of the busy time, and its start when hasTime is set.
    Q_PROPERTY(QDateTime start READ start NOTIFY changed)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY changed)
    Q_PROPERTY(QVariant durationMinutes READ durationMinutesForQml NOTIFY changed)
    Q_PROPERTY(QDateTime modifiedAt READ modifiedAt NOTIFY changed)
    Q_PROPERTY(QVariant ownerAccountID READ ownerAccountIDForQml NOTIFY changed)

public:
    SharedBusyBlock();
    explicit SharedBusyBlock(const LoadingTag &tag);
    SharedBusyBlock(const QUuid &id, const QDateTime &start, bool hasTime, std::optional<int> durationMinutes,
                    const QDateTime &modifiedAt);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QDateTime start() const { return m_start; }
    void setStart(const QDateTime &value) { assign(m_start, value, "start"); }
    [[nodiscard]] bool hasTime() const { return m_hasTime; }
    void setHasTime(bool value) { assign(m_hasTime, value, "hasTime"); }
    [[nodiscard]] std::optional<int> durationMinutes() const { return m_durationMinutes; }
    void setDurationMinutes(std::optional<int> value) { assign(m_durationMinutes, value, "durationMinutes"); }
    [[nodiscard]] QDateTime modifiedAt() const { return m_modifiedAt; }
    void setModifiedAt(const QDateTime &value) { assign(m_modifiedAt, value, "modifiedAt"); }
    [[nodiscard]] std::optional<QUuid> ownerAccountID() const { return m_ownerAccountID; }
    void setOwnerAccountID(const std::optional<QUuid> &value) { assign(m_ownerAccountID, value, "ownerAccountID"); }

private:
    [[nodiscard]] QVariant durationMinutesForQml() const { return QmlForm::of(m_durationMinutes); }
    [[nodiscard]] QVariant ownerAccountIDForQml() const { return QmlForm::of(m_ownerAccountID); }

    QDateTime m_start;
    bool m_hasTime = true;
    std::optional<int> m_durationMinutes;
    QDateTime m_modifiedAt;
    std::optional<QUuid> m_ownerAccountID;
};
