/*
 * Derives what the timer views show from the engine, settings and theme at the moment a getter is
 * asked, and caches none of it. attach() stores those three and funnels their signals into one
 * changed(), on which QML reads the properties again. It has to run before the engine-backed
 * getters and the actions, which dereference the pointers unchecked. Button actions go straight to
 * the engine, whose own signals bring the new state back.
 */
#include "app/focus/grovetimercontroller.h"

#include "app/viewservices.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/grovegrowth.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
using Mode = FocusEngine::Mode;
using Phase = FocusEngine::Phase;

// The stage a whole session of this length reaches, shown before it starts.
int finalStage(int totalSeconds)
{
    // Lower bounds are inclusive: 899 seconds gives stage 3, 900 and a 25-minute session (1500)
    // give 4, 1800 gives 5, and 3000 or more gives 6.
    if (totalSeconds < 900)
        return 3;
    if (totalSeconds < 1800)
        return 4;
    return totalSeconds < 3000 ? 5 : 6;
}
} // namespace

GroveTimerController::GroveTimerController(QObject *parent)
    : QObject(parent)
{
}

GroveTimerController::GroveTimerController(FocusEngine &engine, SettingsStore &settings, ThemeManager &theme,
                                           QObject *parent)
    : QObject(parent)
{
    attach(engine, settings, theme);
}

void GroveTimerController::classBegin()
{
    // QML calls this before it assigns the object's bindings, so the pointers are set by the time
    // a property is read.
    const ViewServices &services = ViewServices::of(this);
    attach(services.focusEngine(), services.settings(), services.theme());
}

void GroveTimerController::attach(FocusEngine &engine, SettingsStore &settings, ThemeManager &theme)
{
    m_engine = &engine;
    m_settings = &settings;
    m_theme = &theme;
    // With one shared signal, a time tick also re-evaluates bindings on unrelated properties, so
    // the getters should stay cheap.
    for (const auto signal : { &FocusEngine::modeChanged, &FocusEngine::phaseChanged, &FocusEngine::timeChanged,
                               &FocusEngine::cycleCountChanged, &FocusEngine::linksChanged })
        connect(m_engine, signal, this, &GroveTimerController::changed);
    connect(m_settings, &SettingsStore::longBreakEveryChanged, this, &GroveTimerController::changed);
    connect(m_theme, &ThemeManager::accentIDChanged, this, &GroveTimerController::changed);
    connect(m_theme, &ThemeManager::isDarkChanged, this, &GroveTimerController::changed);
}

QString GroveTimerController::displayName(Mode mode)
{
    switch (mode) {
    case Mode::Focus:
        return tr("Focus");
    case Mode::ShortBreak:
        return tr("Short Break");
    case Mode::LongBreak:
        return tr("Long Break");
    }
    return {};
}

QStringList GroveTimerController::modeNames() const
{
    // The order must follow the enum's numeric values, because modeIndex() and selectMode()
    // convert between index and mode by a plain cast.
    return { displayName(Mode::Focus), displayName(Mode::ShortBreak), displayName(Mode::LongBreak) };
}

bool GroveTimerController::showsPicker() const
{
    return m_engine->phase() == Phase::Idle || m_engine->phase() == Phase::Finished;
}

QString GroveTimerController::statusText() const
{
    return m_engine->phase() == Phase::Paused ? tr("%1 · Paused").arg(modeName()) : modeName();
}

QColor GroveTimerController::modeColor() const
{
    switch (m_engine->mode()) {
    case Mode::Focus:
        return m_theme->accentColor();
    case Mode::ShortBreak:
        return m_theme->successColor();
    case Mode::LongBreak:
        return m_theme->startColor();
    }
    return {};
}

int GroveTimerController::cycleEvery() const
{
    // Kept within 1 to 99: a setting of 0, 1 or a negative becomes 1, so cycleFilled() never
    // divides by zero, and the 64-bit value is capped before it narrows to int.
    return m_settings->longBreakEvery() >= 2 ? int(std::min<qint64>(m_settings->longBreakEvery(), 99)) : 1;
}

int GroveTimerController::cycleFilled() const
{
    const int every = cycleEvery();
    // With a cycle of 4, a count of 6 fills 2 dots; a count of 4 leaves 0 and is settled below by
    // the mode.
    const int filled = m_engine->cycleCount() % every;
    if (filled != 0)
        return filled;
    // Every dot is lit during the long break that ends a cycle, none as a new one begins.
    return m_engine->cycleCount() >= 1 && m_engine->mode() == Mode::LongBreak ? every : 0;
}

QString GroveTimerController::cycleHelp() const
{
    return tr("Focus sessions this cycle. Long break after %1").arg(cycleEvery());
}

QString GroveTimerController::cycleAccessibleName() const
{
    return tr("%1 of %2 focus sessions this cycle").arg(cycleFilled()).arg(cycleEvery());
}

double GroveTimerController::arcProgress() const
{
    return std::max(std::min(m_engine->progress(), 1.0), 0.003);
}

bool GroveTimerController::showsLinkedTask() const
{
    return !isBreak() && !m_engine->linkedTaskTitle().isEmpty();
}

int GroveTimerController::stage() const
{
    // Before the start there is no progress to grow from, so the stage forecast for the full
    // length is used; growthHint() relies on this to name the end result.
    if (m_engine->phase() == Phase::Idle)
        return finalStage(m_engine->totalSeconds());
    return GroveGrowth::stage(m_engine->progress(), m_engine->totalSeconds() / 60);
}

QString GroveTimerController::plantName() const
{
    return ForestCatalog::plant(m_engine->plantID()).name;
}

QString GroveTimerController::plantAccessibleName() const
{
    return tr("%1 growing").arg(plantName());
}

bool GroveTimerController::showsGrowthHint() const
{
    return !isBreak() && m_engine->phase() == Phase::Idle;
}

QString GroveTimerController::growthHint() const
{
    // Both texts go into a single arg() call, so a percent sign and digit inside a plant name
    // would not be taken for a placeholder. The minutes are whole: 1530 seconds shows as 25.
    return tr("%1 min grows a %2 %3")
        .arg(m_engine->totalSeconds() / 60)
        .arg(GroveGrowth::stageName(stage()).toLower(), plantName());
}

QString GroveTimerController::growthHintAccessibleName() const
{
    return tr("A %1 minute session grows a %2 %3")
        .arg(m_engine->totalSeconds() / 60)
        .arg(GroveGrowth::stageName(stage()).toLower(), plantName());
}

bool GroveTimerController::showsGiveUp() const
{
    return !isBreak() && (m_engine->phase() == Phase::Running || m_engine->phase() == Phase::Paused);
}

QString GroveTimerController::primaryTitle() const
{
    switch (m_engine->phase()) {
    case Phase::Running:
        return tr("Pause");
    case Phase::Paused:
        return tr("Resume");
    case Phase::Idle:
    case Phase::Finished:
        return tr("Start");
    }
    return {};
}

QString GroveTimerController::primarySymbol() const
{
    return m_engine->phase() == Phase::Running ? u"pause.fill"_s : u"play.fill"_s;
}

QString GroveTimerController::ringAccessibleName() const
{
    return tr("%1 timer, %2 remaining").arg(modeName(), m_engine->remainingLabel());
}

QString GroveTimerController::ringAccessibleDescription() const
{
    // The growth sentence joins in only for an idle focus session; during breaks or a started
    // session the cycle text stands alone.
    const QString cycle = cycleAccessibleName();
    //: The timer ring's details for a screen reader: "1 of 4 focus sessions this cycle. A 25
    //: minute session grows a mature Oak."
    return showsGrowthHint() ? tr("%1. %2.").arg(cycle, growthHintAccessibleName()) : tr("%1.").arg(cycle);
}

void GroveTimerController::primaryAction()
{
    m_engine->toggle();
}

void GroveTimerController::selectMode(int index)
{
    // An index outside the modes, such as -1 for no selection, is dropped before the cast could
    // produce a value without an enumerator.
    if (index >= 0 && index <= int(Mode::LongBreak))
        m_engine->selectMode(Mode(index));
}

void GroveTimerController::skip()
{
    m_engine->skip();
}

void GroveTimerController::giveUp()
{
    m_engine->giveUp();
}
