/*
 * Turns the focus engine's state into the mini timer's texts and passes its clicks back to the
 * engine. The texts are computed on each read, and the engine's signals tell the view to read them
 * again; the armed give-up button is the one state kept here, cleared by a single-shot timer.
 * attach() sets the collaborators, from classBegin() or the longer constructor, and must run
 * before the engine's state is read or a click arrives.
 */
#include "app/focus/groveminitimercontroller.h"

#include "app/focus/groveminitimer.h"
#include "app/focus/grovetimercontroller.h"
#include "app/viewservices.h"
#include "core/services/focus/focusengine.h"

#include <algorithm>

using namespace Qt::StringLiterals;

GroveMiniTimerController::GroveMiniTimerController(QObject *parent)
    : QObject(parent)
{
}

GroveMiniTimerController::GroveMiniTimerController(FocusEngine &engine, GroveMiniTimer &miniTimer, TimerSource &timers,
                                                   std::chrono::milliseconds confirmWindow, QObject *parent)
    : QObject(parent)
{
    attach(engine, miniTimer, timers, confirmWindow);
}

void GroveMiniTimerController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.focusEngine(), services.miniTimer(), services.timers(), giveUpWindow);
}

void GroveMiniTimerController::attach(FocusEngine &engine, GroveMiniTimer &miniTimer, TimerSource &timers,
                                      std::chrono::milliseconds confirmWindow)
{
    m_disarmTimer = timers.createTimer(Qt::PreciseTimer);
    m_disarmTimer->setSingleShot(true);
    m_disarmTimer->setInterval(confirmWindow);
    connect(m_disarmTimer.get(), &Timer::timeout, this, [this] { setConfirmingGiveUp(false); });
    m_engine = &engine;
    m_miniTimer = &miniTimer;
    // The braced list has a single element type, so a signal can join this loop only if its
    // parameters match the others'.
    for (const auto signal : { &FocusEngine::modeChanged, &FocusEngine::timeChanged, &FocusEngine::linksChanged })
        connect(m_engine, signal, this, &GroveMiniTimerController::changed);
    // The view hears of the new phase before the window closes. Finished leaves the window open.
    connect(m_engine, &FocusEngine::phaseChanged, this, [this] {
        Q_EMIT changed();
        if (m_engine->phase() == FocusEngine::Phase::Idle)
            m_miniTimer->close();
    });
}

QString GroveMiniTimerController::placeNote()
{
    return GroveMiniTimer::floatsAboveOtherPrograms()
        ? QString()
        : tr("This desktop keeps it above Quorvale only: other programs' windows cover it.");
}

// In focus mode the linked task's title wins over the subject, and the subject over the mode's
// name; other modes show their name even with a task linked. A paused session linked to "Essay"
// reads "Paused · Essay".
QString GroveMiniTimerController::subtitle() const
{
    const bool focusing = m_engine->mode() == FocusEngine::Mode::Focus;
    QString text = GroveTimerController::displayName(m_engine->mode());
    if (focusing && !m_engine->linkedTaskTitle().isEmpty())
        text = m_engine->linkedTaskTitle();
    else if (focusing && !m_engine->subjectName().isEmpty())
        text = m_engine->subjectName();
    return m_engine->phase() == FocusEngine::Phase::Paused ? tr("Paused · %1").arg(text) : text;
}

QString GroveMiniTimerController::textsAccessibleName() const
{
    return tr("%1 remaining, %2").arg(m_engine->remainingLabel(), subtitle());
}

QString GroveMiniTimerController::playHelp() const
{
    switch (m_engine->phase()) {
    case FocusEngine::Phase::Running:
        return tr("Pause");
    case FocusEngine::Phase::Paused:
        return tr("Resume");
    case FocusEngine::Phase::Idle:
    case FocusEngine::Phase::Finished:
        return tr("Start");
    }
    return {};
}

QString GroveMiniTimerController::playAccessibleName() const
{
    return tr("%1 session").arg(playHelp());
}

QString GroveMiniTimerController::giveUpHelp() const
{
    return m_confirmingGiveUp ? tr("Click again to confirm. Your plant will wither") : tr("Give up this session");
}

QString GroveMiniTimerController::giveUpAccessibleName() const
{
    return m_confirmingGiveUp ? tr("Confirm give up") : tr("Give up session");
}

// A progress of 0 gives 0.004, about 1.4 degrees of a full circle, and anything past 1 stays a
// closed ring.
double GroveMiniTimerController::arcProgress() const
{
    return std::clamp(m_engine->progress(), 0.004, 1.0);
}

void GroveMiniTimerController::togglePlayback()
{
    m_engine->toggle();
    m_disarmTimer->stop();
    setConfirmingGiveUp(false);
}

// With the default window, a click at 0 s arms the button and one at 2 s gives up; one at 3.5 s
// finds it disarmed and arms it anew.
void GroveMiniTimerController::tapGiveUp()
{
    if (m_confirmingGiveUp) {
        // Disarmed before the engine gives up, so whatever reacts to the engine's signals already
        // finds the button unarmed.
        m_disarmTimer->stop();
        setConfirmingGiveUp(false);
        m_engine->giveUp();
        return;
    }
    setConfirmingGiveUp(true);
    m_disarmTimer->start();
}

void GroveMiniTimerController::setConfirmingGiveUp(bool confirming)
{
    // The timer is left to the callers; an unchanged value emits nothing.
    if (m_confirmingGiveUp == confirming)
        return;
    m_confirmingGiveUp = confirming;
    Q_EMIT confirmingGiveUpChanged();
}
