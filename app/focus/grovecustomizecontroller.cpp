/*
 * Serves the customize row from two sources: the current plant comes from the engine, while the
 * current scene and the unlocked ids come from the profile. Without a profile, fixed starter ids
 * stand in, so the menus still have something to look up. Choices made in QML are written back to
 * the engine and the profile. The engine, the mini timer and the store watch all feed the same
 * changed signal, which covers every property that can change. attach() has to run before the
 * getters, as they use its pointers unchecked.
 */
#include "app/focus/grovecustomizecontroller.h"

#include "app/focus/groveminitimer.h"
#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
// The rows of a catalog table whose ids are unlocked, in table order.
template<typename Row>
QVariantList unlockedRows(const QList<Row> &table, const QStringList &ids, const QString &current)
{
    QList<MenuChoice> rows;
    // Walking the table instead of the ids gives the table's order and skips an unlocked id that
    // the table does not have.
    for (const Row &row : table) {
        if (ids.contains(row.id))
            rows.append(MenuChoice(row.name, row.id).markedCurrent(row.id == current));
    }
    return MenuChoice::list(rows);
}
} // namespace

GroveCustomizeController::GroveCustomizeController(QObject *parent)
    : QObject(parent)
{
}

GroveCustomizeController::GroveCustomizeController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                                                   GroveMiniTimer &miniTimer, QObject *parent)
    : QObject(parent)
{
    attach(context, engine, rewarder, miniTimer);
}

void GroveCustomizeController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.focusEngine(), services.groveRewarder(), services.miniTimer());
}

void GroveCustomizeController::attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                                      GroveMiniTimer &miniTimer)
{
    m_context = &context;
    m_engine = &engine;
    m_rewarder = &rewarder;
    m_miniTimer = &miniTimer;
    m_store.watch(context, rewarder, { &ForestProfile::staticEntityType() });
    connect(m_engine, &FocusEngine::linksChanged, this, &GroveCustomizeController::changed);
    connect(m_miniTimer, &GroveMiniTimer::isPresentedChanged, this, &GroveCustomizeController::changed);
    connect(&m_store, &GroveStoreWatch::changed, this, &GroveCustomizeController::changed);
}

QVariantList GroveCustomizeController::plants() const
{
    const ForestProfile *found = m_rewarder->profile();
    // Without a profile these two species count as unlocked.
    const QStringList ids = found ? found->unlockedPlantIDs() : QStringList { u"sprout"_s, u"daisy"_s };
    return unlockedRows(ForestCatalog::plants(), ids, m_engine->plantID());
}

QString GroveCustomizeController::plantID() const
{
    // The id is taken from the row the catalog returns, so it always belongs with the name that
    // plantName() shows.
    return ForestCatalog::plant(m_engine->plantID()).id;
}

QString GroveCustomizeController::plantName() const
{
    return ForestCatalog::plant(m_engine->plantID()).name;
}

QString GroveCustomizeController::plantAccessibleName() const
{
    return tr("Plant: %1").arg(plantName());
}

QVariantList GroveCustomizeController::scenes() const
{
    const ForestProfile *found = m_rewarder->profile();
    const QStringList ids = found ? found->unlockedSceneIDs() : QStringList { u"meadow"_s };
    return unlockedRows(ForestCatalog::scenes(), ids, currentSceneID());
}

QString GroveCustomizeController::currentSceneID() const
{
    const ForestProfile *found = m_rewarder->profile();
    // The scene name and both sky colours start from this id, so they describe the same scene.
    return ForestCatalog::scene(found ? found->selectedSceneID() : u"meadow"_s).id;
}

QString GroveCustomizeController::sceneName() const
{
    return ForestCatalog::scene(currentSceneID()).name;
}

QColor GroveCustomizeController::skyTop() const
{
    // The catalog's hex values lack the leading #, which QColor needs to read them. value()
    // returns an empty string for a missing entry, which gives an invalid colour instead of an
    // out-of-range access.
    return QColor(u"#"_s + ForestCatalog::scene(currentSceneID()).gradientHexes.value(0));
}

QColor GroveCustomizeController::skyBottom() const
{
    return QColor(u"#"_s + ForestCatalog::scene(currentSceneID()).gradientHexes.value(1));
}

QString GroveCustomizeController::sceneAccessibleName() const
{
    return tr("Scene: %1").arg(sceneName());
}

bool GroveCustomizeController::miniTimerPresented() const
{
    return m_miniTimer->isPresented();
}

QString GroveCustomizeController::miniTimerSymbol() const
{
    // The symbol and the accessible name stand for what a press will do, not for the present
    // state.
    return miniTimerPresented() ? u"pip.exit"_s : u"pip.enter"_s;
}

QString GroveCustomizeController::miniTimerAccessibleName() const
{
    return miniTimerPresented() ? tr("Hide floating mini-timer") : tr("Show floating mini-timer");
}

QString GroveCustomizeController::miniTimerToolTip()
{
    return GroveMiniTimer::floatsAboveOtherPrograms()
        ? tr("Floating mini-timer that stays on top of other windows")
        : tr("Mini-timer in the corner of this window: this desktop lets it stay on top of Quorvale's "
             "windows only, not of other programs'");
}

void GroveCustomizeController::selectPlant(const QString &speciesID)
{
    // The engine takes the species even when there is no profile; the profile is needed only to
    // remember it.
    m_engine->setPlantID(speciesID);
    if (ForestProfile *found = m_rewarder->profile()) {
        found->setSelectedPlantID(speciesID);
        saveProfile();
    }
}

void GroveCustomizeController::selectScene(const QString &sceneID)
{
    // A scene is kept in the profile alone, so without one the choice has no effect.
    if (ForestProfile *found = m_rewarder->profile()) {
        found->setSelectedSceneID(sceneID);
        saveProfile();
    }
}

void GroveCustomizeController::toggleMiniTimer(QWindow *from)
{
    m_miniTimer->toggle(from);
}

void GroveCustomizeController::saveProfile() const
{
    // A failed save is logged and goes no further; the callers and QML are not told.
    if (const StoreStatus saved = m_context->save(); !saved.isOk())
        qCWarning(lcFocus, "saving the grove choice failed: %s", qUtf8Printable(saved.error()));
}
