#pragma once

#include <QObject>
#include <QUuid>
#include <optional>

// Who the local user is, for the assignment filters of the task queries: the store's own account
// once the seed finds it, replaced by the account of each sync session that is set. Held in
// memory only and never cleared.
class LocalAccount : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<QUuid> id READ id NOTIFY idChanged)

public:
    using QObject::QObject;

    [[nodiscard]] std::optional<QUuid> id() const { return m_id; }
    void setID(const QUuid &id);

Q_SIGNALS:
    void idChanged();

private:
    std::optional<QUuid> m_id;
};
