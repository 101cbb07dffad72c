#pragma once

#include <QList>
#include <QObject>

class EntityType;
class GroveRewarder;

// Follows the store the grove rewarder works on, which arrives after the views at launch: emits
// changed() when the store is handed over and whenever a change set touches a watched type.
class GroveStoreWatch : public QObject {
    Q_OBJECT

public:
    GroveStoreWatch(GroveRewarder &rewarder, QList<const EntityType *> types, QObject *parent);

Q_SIGNALS:
    void changed();

private:
    void follow();

    GroveRewarder &m_rewarder;
    const QList<const EntityType *> m_types;
    QMetaObject::Connection m_connection;
};
