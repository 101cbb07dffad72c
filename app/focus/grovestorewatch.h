#pragma once

#include <QList>
#include <QObject>

struct EntityType;
class GroveRewarder;
class ModelContext;

// Follows the store a focus view reads: emits changed() whenever a change set touches a watched
// type, and when the grove rewarder takes the store at launch, which makes the profile readable.
class GroveStoreWatch : public QObject {
    Q_OBJECT

public:
    explicit GroveStoreWatch(QObject *parent);

    // Starts following; called once, when the owner has its collaborators.
    void watch(ModelContext &context, GroveRewarder &rewarder, QList<const EntityType *> types);

Q_SIGNALS:
    void changed();

private:
    QList<const EntityType *> m_types;
};
