/*
 * Gives objects that QML creates their collaborators: of() finds the engine's Services singleton,
 * whose accessors return the references it was built with. The search engine and the calendar
 * records are made on first request, then shared by later callers.
 */
#include "app/viewservices.h"

#include "app/calendar/calendarrecords.h"
#include "core/services/search/searchengine.h"
#include "platform/store/modelcontext.h"

#include <QQmlEngine>

ViewServices::ViewServices(const Collaborators &collaborators, QObject *parent)
    : QObject(parent)
    , m_collaborators(collaborators)
{
}

// Defaulted here, where SearchEngine and CalendarRecords are complete types, as deleting them
// through unique_ptr requires.
ViewServices::~ViewServices() = default;

SearchEngine &ViewServices::searchEngine()
{
    if (!m_searchEngine) {
        m_searchEngine = std::make_unique<SearchEngine>(context());
        // Connected before any overlay's own refresh, so an overlay reads a change followed.
        connect(&context(), &ModelContext::changesPublished, this,
                [this](const ModelChanges &changes) { m_searchEngine->follow(changes); });
    }
    return *m_searchEngine;
}

CalendarRecords &ViewServices::calendarRecords()
{
    if (!m_calendarRecords)
        m_calendarRecords = std::make_unique<CalendarRecords>(context(), appState());
    return *m_calendarRecords;
}

ViewServices &ViewServices::of(const QObject *object)
{
    QQmlEngine *engine = qmlEngine(object);
    Q_ASSERT_X(engine, "ViewServices::of", "asked for by an object QML did not create");
    // Looked up once per process and then kept, so Services must be registered before the first
    // call.
    static const int typeID = qmlTypeId("Quorvale", 1, 0, "Services");
    auto *services = engine->singletonInstance<ViewServices *>(typeID);
    Q_ASSERT_X(services, "ViewServices::of", "no services published to the engine");
    return *services;
}
