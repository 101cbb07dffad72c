/*
 * Presents the focus engine to the tray panel and passes the user's taps back to it. The timer
 * properties hold no copy of their own: they are worked out from the engine on each read, and its
 * signals are merged into one that makes the view read them again. The "Give Up" question is state
 * of this class, a flag plus a timer that withdraws it. Today's figures are cached and recomputed
 * from the stored sessions, but only while the tab is active.
 */
#include "app/tray/trayfocuscontroller.h"

#include "app/tray/traynavigation.h"
#include "core/models/focussession.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/forestcatalog.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "platform/timer.h"

using namespace Qt::StringLiterals;

TrayFocusController::TrayFocusController(ModelContext &context, FocusEngine &engine, ThemeManager &theme,
                                         TrayNavigation &navigation, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_engine(engine)
    , m_theme(theme)
    , m_navigation(navigation)
    , m_giveUpTimer(timers.createTimer(Qt::PreciseTimer))
{
    // Fires once per question; when it runs out, the button falls back to "Give Up".
    m_giveUpTimer->setSingleShot(true);
    m_giveUpTimer->setInterval(giveUpWindow);
    connect(m_giveUpTimer.get(), &Timer::timeout, this, [this] { setConfirmingGiveUp(false); });
    // One signal stands for all four, as a property such as the subtitle depends on both mode and
    // phase.
    for (auto signal : { &FocusEngine::modeChanged, &FocusEngine::phaseChanged, &FocusEngine::timeChanged,
                         &FocusEngine::linksChanged })
        connect(&m_engine, signal, this, &TrayFocusController::timerChanged);
    // The mode colour comes from the theme, so it has to be read again when accent or darkness
    // changes.
    connect(&m_theme, &ThemeManager::accentIDChanged, this, &TrayFocusController::timerChanged);
    connect(&m_theme, &ThemeManager::isDarkChanged, this, &TrayFocusController::timerChanged);
    // A session ended elsewhere takes a pending "Give Up" with it.
    connect(&m_engine, &FocusEngine::phaseChanged, this, [this] {
        if (!isActive())
            cancelGiveUp();
    });
    connect(&m_context, &ModelContext::changesPublished, this, [this] { refreshSummary(); });
}

// Defined here because the header only forward-declares Timer, and destroying the unique_ptr needs
// the complete type.
TrayFocusController::~TrayFocusController() = default;

QString TrayFocusController::remainingLabel() const
{
    return m_engine.remainingLabel();
}

double TrayFocusController::progress() const
{
    return m_engine.progress();
}

QString TrayFocusController::modeSubtitle() const
{
    QString name;
    switch (m_engine.mode()) {
    case FocusEngine::Mode::Focus:
        name = tr("Focus");
        break;
    case FocusEngine::Mode::ShortBreak:
        name = tr("Short Break");
        break;
    case FocusEngine::Mode::LongBreak:
        name = tr("Long Break");
        break;
    }
    switch (m_engine.phase()) {
    case FocusEngine::Phase::Paused:
        return tr("Paused · %1").arg(name);
    case FocusEngine::Phase::Finished:
        return tr("Done · %1").arg(name);
    // The remaining phases, running included, show the bare mode name.
    default:
        return name;
    }
}

QString TrayFocusController::modeGlyph() const
{
    return m_engine.mode() == FocusEngine::Mode::Focus ? u"leaf.fill"_s : u"cup.and.saucer.fill"_s;
}

QColor TrayFocusController::modeColor() const
{
    return m_engine.mode() == FocusEngine::Mode::Focus ? m_theme.accentColor() : m_theme.successColor();
}

bool TrayFocusController::isActive() const
{
    // A finished session is not active, so reaching the end also drops a pending "Give Up".
    return m_engine.phase() == FocusEngine::Phase::Running || m_engine.phase() == FocusEngine::Phase::Paused;
}

QString TrayFocusController::primaryTitle() const
{
    // These branches mirror those of primaryAction; a change to one needs the same change in the
    // other, or the button would promise something it does not do.
    switch (m_engine.phase()) {
    case FocusEngine::Phase::Running:
        return tr("Pause");
    case FocusEngine::Phase::Paused:
        return tr("Resume");
    default:
        return tr("Start");
    }
}

QString TrayFocusController::primarySymbol() const
{
    return m_engine.phase() == FocusEngine::Phase::Running ? u"pause.fill"_s : u"play.fill"_s;
}

QString TrayFocusController::linkedTaskTitle() const
{
    // In a break the title is withheld whatever the engine has linked.
    return m_engine.mode() == FocusEngine::Mode::Focus ? m_engine.linkedTaskTitle() : QString();
}

QString TrayFocusController::linkedTaskAccessibleName() const
{
    return tr("Focusing on %1").arg(linkedTaskTitle());
}

QString TrayFocusController::giveUpText() const
{
    return m_confirmingGiveUp ? tr("Really give up?") : tr("Give Up");
}

QString TrayFocusController::giveUpToolTip() const
{
    return m_confirmingGiveUp ? tr("Tap again to abandon this session") : tr("Abandon this session");
}

QString TrayFocusController::sessionsLabel() const
{
    // The count is passed as tr's plural number, so the translation in use picks the singular or
    // plural form.
    return tr("session(s)", nullptr, int(m_completedSessions));
}

QString TrayFocusController::focusedValue() const
{
    // Minutes become seconds for the label, widened to 64 bits before multiplying: 65 minutes are
    // passed as 3900.
    return ForestCatalog::durationLabel(qint64(m_minutesToday) * 60);
}

QString TrayFocusController::sessionsAccessibleName() const
{
    return tr("%1 %2 today").arg(sessionsValue(), sessionsLabel());
}

QString TrayFocusController::focusedAccessibleName() const
{
    return tr("%1 focused today").arg(focusedValue());
}

void TrayFocusController::primaryAction()
{
    switch (m_engine.phase()) {
    case FocusEngine::Phase::Paused:
        m_engine.resume();
        break;
    case FocusEngine::Phase::Running:
        m_engine.pause();
        break;
    default:
        m_engine.start();
        break;
    }
    // Runs after each of the branches, so pausing between two taps on "Give Up" makes the next tap
    // ask again.
    cancelGiveUp();
}

void TrayFocusController::tapGiveUp()
{
    if (m_confirmingGiveUp) {
        m_engine.giveUp();
        // Does nothing if the engine's phase change has already withdrawn the question.
        setConfirmingGiveUp(false);
        return;
    }
    setConfirmingGiveUp(true);
    m_giveUpTimer->start();
}

void TrayFocusController::openGrove()
{
    m_navigation.openSection(AppSection::Pomodoro);
}

void TrayFocusController::setActive(bool active)
{
    m_active = active;
    if (!active)
        cancelGiveUp();
    // Has an effect only on activation; the figures may be out of date after a time in the
    // background.
    refreshSummary();
}

void TrayFocusController::cancelGiveUp()
{
    // Stopping the timer first keeps an old timeout from cutting short a question asked later.
    m_giveUpTimer->stop();
    setConfirmingGiveUp(false);
}

void TrayFocusController::setConfirmingGiveUp(bool confirming)
{
    // The signal goes out only on a real change, so callers may clear the flag without checking
    // it.
    if (m_confirmingGiveUp == confirming)
        return;
    m_confirmingGiveUp = confirming;
    Q_EMIT confirmingGiveUpChanged();
}

void TrayFocusController::refreshSummary()
{
    if (!m_active)
        return;
    const Calendar calendar = Calendar::current();
    const QDateTime today = calendar.startOfDay(Clock::now());
    // The exclusive end of today, taken from the calendar because a day is not always 24 hours
    // long.
    const QDateTime tomorrow = calendar.addDays(today, 1);
    const ForestCatalog::Sessions sessions = m_context.fetch<FocusSession>().valueOr({});
    ForestCatalog::Sessions todays;
    // A session counts for the day it started: one begun at 23:50 yesterday is not among today's,
    // even if it ended today.
    std::copy_if(sessions.cbegin(), sessions.cend(), std::back_inserter(todays), [&](const FocusSession *session) {
        return session->startedAt() >= today && session->startedAt() < tomorrow;
    });
    m_completedSessions = ForestCatalog::completedFocusCount(todays);
    // Gets the full list with the day's bounds, not the filtered one, so the restriction to today
    // is left to the callee.
    m_minutesToday = ForestCatalog::focusMinutes(sessions, today, tomorrow);
    Q_EMIT summaryChanged();
}
