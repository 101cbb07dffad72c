/*
 * Connects the focus section to the engine, the grove profile, the ambient player and app-wide
 * requests. shown() is the entry point: it sets m_shown, refreshes the rewarder, then brings
 * points, plant and a pending task request up to date. Until then the store, rewarder and
 * app-state handlers do nothing, so earlier changes are picked up by shown() itself. Task requests
 * and plant choices flow one way, into the engine.
 */
#include "app/focus/pomodorocontroller.h"

#include "app/focus/forestambientplayer.h"
#include "app/viewservices.h"
#include "core/models/forestprofile.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/shell/appstate.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

PomodoroController::PomodoroController(QObject *parent)
    : QObject(parent)
{
}

PomodoroController::PomodoroController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                                       ForestAmbientPlayer &ambient, QObject *parent)
    : QObject(parent)
{
    attach(context, engine, rewarder, ambient);
}

void PomodoroController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.focusEngine(), services.groveRewarder(), services.ambientPlayer());
}

void PomodoroController::attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                                ForestAmbientPlayer &ambient)
{
    m_context = &context;
    m_engine = &engine;
    m_rewarder = &rewarder;
    m_ambient = &ambient;
    // Shown before the launch gave the reward step its store (the Focus section as the start-up section).
    connect(m_rewarder, &GroveRewarder::containerChanged, this, [this] {
        if (!m_shown)
            return;
        refreshPoints();
        syncEnginePlant();
    });
    connect(m_context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (m_shown)
            onStoreChanged(changes);
    });
}

void PomodoroController::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    // Without this the old app state would keep driving this object after a swap. It also drops
    // the lambda connections, since they were made with this object as their context.
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = appState;
    if (m_appState) {
        connect(m_appState, &AppState::focusRequestTaskIDChanged, this, [this] {
            if (m_shown)
                consumeFocusRequest();
        });
        // The section stays alive behind the others once seen: each return shows it afresh.
        connect(m_appState, &AppState::sectionChanged, this, [this] {
            if (m_shown && m_appState->section() == AppSection::Pomodoro)
                shown();
        });
    }
    Q_EMIT appStateChanged();
}

void PomodoroController::setTab(int tab)
{
    // Out-of-range tabs are ignored, not clamped, and an unchanged tab emits nothing.
    if (m_tab == tab || tab < TimerTab || tab > StatsTab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

QStringList PomodoroController::tabTitles() const
{
    return { tr("Timer"), tr("Grove"), tr("Stats") };
}

void PomodoroController::shown()
{
    // Set first, so that signals raised by the calls below already pass the handlers' m_shown
    // check.
    m_shown = true;
    m_rewarder->refresh();
    m_ambient->activate();
    refreshPoints();
    syncEnginePlant();
    consumeFocusRequest();
}

void PomodoroController::openSettings()
{
    if (!m_appState)
        return;
    m_appState->setSettingsTab(u"focus"_s);
    m_appState->setSettingsPresented(true);
}

void PomodoroController::consumeFocusRequest()
{
    if (!m_appState || !m_appState->focusRequestTaskID())
        return;
    // Copied before the clear empties the optional. Clearing comes before the lookup, so a request
    // for a task that cannot be found is dropped instead of retried at the next showing, and a
    // nested call finds nothing to do.
    const QUuid taskID = *m_appState->focusRequestTaskID();
    m_appState->setFocusRequestTaskID(std::nullopt);
    const TaskItem *task = m_context->find<TaskItem>(taskID);
    if (!task)
        return;
    m_engine->setLinkedTask(task->id(), task->title());
    // A task without a list, or one in the inbox, links no list here.
    if (const TaskList *list = task->list(); list && !list->isInbox())
        m_engine->setLinkedList(list->id(), list->name());
    // A break that is running or paused keeps its mode; the switch to focus is made just from
    // idle.
    if (m_engine->phase() == FocusEngine::Phase::Idle && m_engine->mode() != FocusEngine::Mode::Focus)
        m_engine->selectMode(FocusEngine::Mode::Focus);
    setTab(TimerTab);
}

void PomodoroController::syncEnginePlant()
{
    if (const ForestProfile *found = m_rewarder->profile()) {
        // Remembered so that onStoreChanged() can tell a new choice of plant from a change to
        // other profile fields, such as points.
        m_syncedPlantID = found->selectedPlantID();
        m_engine->setPlantID(m_syncedPlantID);
    }
}

void PomodoroController::onStoreChanged(const ModelChanges &changes)
{
    if (!changes.touches(ForestProfile::staticEntityType()))
        return;
    refreshPoints();
    // Only a new choice of plant is copied; the engine's plant may have been set elsewhere since.
    if (const ForestProfile *found = m_rewarder->profile(); found && found->selectedPlantID() != m_syncedPlantID)
        syncEnginePlant();
}

void PomodoroController::refreshPoints()
{
    const ForestProfile *found = m_rewarder->profile();
    // A profile that is not readable yet counts as 0 points.
    const int points = found ? found->points() : 0;
    if (m_points == points)
        return;
    m_points = points;
    Q_EMIT pointsChanged();
}
