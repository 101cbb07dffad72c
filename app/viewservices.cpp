#include "app/viewservices.h"

#include <QQmlEngine>

ViewServices::ViewServices(const Collaborators &collaborators, QObject *parent)
    : QObject(parent)
    , m_collaborators(collaborators)
{
}

ViewServices &ViewServices::of(const QObject *object)
{
    QQmlEngine *engine = qmlEngine(object);
    Q_ASSERT_X(engine, "ViewServices::of", "asked for by an object QML did not create");
    static const int typeID = qmlTypeId("Quorvale", 1, 0, "Services");
    auto *services = engine->singletonInstance<ViewServices *>(typeID);
    Q_ASSERT_X(services, "ViewServices::of", "no services published to the engine");
    return *services;
}
