#include "pomodorocontroller.h"

#include "appstate.h"
#include "focusengine.h"
#include "forestambientplayer.h"
#include "forestprofile.h"
#include "groverewarder.h"
#include "modelchanges.h"
#include "modelcontainer.h"
#include "modelcontext.h"
#include "taskitem.h"
#include "tasklist.h"

using namespace Qt::StringLiterals;

PomodoroController::PomodoroController(QObject *parent)
    : PomodoroController(FocusEngine::shared(), GroveRewarder::shared(), ForestAmbientPlayer::shared(), parent)
{
}

PomodoroController::PomodoroController(FocusEngine &engine, GroveRewarder &rewarder, ForestAmbientPlayer &ambient,
                                       QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_rewarder(rewarder)
    , m_ambient(ambient)
{
    // Shown before the launch handed over the store (the Focus section as the start-up section).
    connect(&m_rewarder, &GroveRewarder::containerChanged, this, [this] {
        if (!m_shown)
            return;
        followStore();
        refreshPoints();
        syncEnginePlant();
    });
}

void PomodoroController::setAppState(AppState *appState)
{
    if (m_appState == appState)
        return;
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = appState;
    if (m_appState) {
        connect(m_appState, &AppState::focusRequestTaskIDChanged, this, [this] {
            if (m_shown)
                consumeFocusRequest();
        });
    }
    Q_EMIT appStateChanged();
}

void PomodoroController::setTab(int tab)
{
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
    m_shown = true;
    if (ModelContainer *container = m_rewarder.container())
        m_rewarder.install(*container);
    m_ambient.activate();
    followStore();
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
    const QUuid taskID = *m_appState->focusRequestTaskID();
    m_appState->setFocusRequestTaskID(std::nullopt);
    ModelContainer *container = m_rewarder.container();
    const TaskItem *task = container ? container->mainContext().find<TaskItem>(taskID) : nullptr;
    if (!task)
        return;
    m_engine.setLinkedTask(task->id(), task->title());
    if (const TaskList *list = task->list(); list && !list->isInbox())
        m_engine.setLinkedList(list->id(), list->name());
    if (m_engine.phase() == FocusEngine::Phase::Idle && m_engine.mode() != FocusEngine::Mode::Focus)
        m_engine.selectMode(FocusEngine::Mode::Focus);
    setTab(TimerTab);
}

void PomodoroController::syncEnginePlant()
{
    if (const ForestProfile *found = m_rewarder.profile()) {
        m_syncedPlantID = found->selectedPlantID();
        m_engine.setPlantID(m_syncedPlantID);
    }
}

void PomodoroController::followStore()
{
    disconnect(m_storeConnection);
    ModelContainer *container = m_rewarder.container();
    if (!container)
        return;
    m_storeConnection =
        connect(&container->mainContext(), &ModelContext::changesPublished, this, &PomodoroController::onStoreChanged);
}

void PomodoroController::onStoreChanged(const ModelChanges &changes)
{
    if (!changes.touches(ForestProfile::staticEntityType()))
        return;
    refreshPoints();
    // Only a new choice of plant is copied; the engine's plant may have been set elsewhere since.
    if (const ForestProfile *found = m_rewarder.profile(); found && found->selectedPlantID() != m_syncedPlantID)
        syncEnginePlant();
}

void PomodoroController::refreshPoints()
{
    const ForestProfile *found = m_rewarder.profile();
    const int points = found ? found->points() : 0;
    if (m_points == points)
        return;
    m_points = points;
    Q_EMIT pointsChanged();
}
