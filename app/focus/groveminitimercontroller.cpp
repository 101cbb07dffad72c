#include "groveminitimercontroller.h"

#include "focusengine.h"
#include "groveminitimer.h"
#include "grovetimercontroller.h"
#include "viewservices.h"

#include <algorithm>

using namespace Qt::StringLiterals;

GroveMiniTimerController::GroveMiniTimerController(QObject *parent)
    : GroveMiniTimerController(giveUpWindow, parent)
{
}

GroveMiniTimerController::GroveMiniTimerController(FocusEngine &engine, GroveMiniTimer &miniTimer,
                                                   std::chrono::milliseconds confirmWindow, QObject *parent)
    : GroveMiniTimerController(confirmWindow, parent)
{
    attach(engine, miniTimer);
}

GroveMiniTimerController::GroveMiniTimerController(std::chrono::milliseconds confirmWindow, QObject *parent)
    : QObject(parent)
{
    m_disarmTimer.setSingleShot(true);
    m_disarmTimer.setInterval(confirmWindow);
    connect(&m_disarmTimer, &QTimer::timeout, this, [this] { setConfirmingGiveUp(false); });
}

void GroveMiniTimerController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.focusEngine(), services.miniTimer());
}

void GroveMiniTimerController::attach(FocusEngine &engine, GroveMiniTimer &miniTimer)
{
    m_engine = &engine;
    m_miniTimer = &miniTimer;
    for (const auto signal : { &FocusEngine::modeChanged, &FocusEngine::timeChanged, &FocusEngine::linksChanged })
        connect(m_engine, signal, this, &GroveMiniTimerController::changed);
    connect(m_engine, &FocusEngine::phaseChanged, this, [this] {
        Q_EMIT changed();
        if (m_engine->phase() == FocusEngine::Phase::Idle)
            m_miniTimer->close();
    });
}

QString GroveMiniTimerController::subtitle() const
{
    const bool focusing = m_engine->mode() == FocusEngine::Mode::Focus;
    QString text = GroveTimerController::displayName(m_engine->mode());
    if (focusing && !m_engine->linkedTaskTitle().isEmpty())
        text = m_engine->linkedTaskTitle();
    else if (focusing && !m_engine->subjectName().isEmpty())
        text = m_engine->subjectName();
    return m_engine->phase() == FocusEngine::Phase::Paused ? u"Paused · "_s + text : text;
}

QString GroveMiniTimerController::textsAccessibleName() const
{
    return m_engine->remainingLabel() + u" remaining, "_s + subtitle();
}

QString GroveMiniTimerController::playHelp() const
{
    switch (m_engine->phase()) {
    case FocusEngine::Phase::Running:
        return u"Pause"_s;
    case FocusEngine::Phase::Paused:
        return u"Resume"_s;
    case FocusEngine::Phase::Idle:
    case FocusEngine::Phase::Finished:
        return u"Start"_s;
    }
    return {};
}

QString GroveMiniTimerController::playAccessibleName() const
{
    return playHelp() + u" session"_s;
}

QString GroveMiniTimerController::giveUpHelp() const
{
    return m_confirmingGiveUp ? u"Click again to confirm. Your plant will wither"_s : u"Give up this session"_s;
}

QString GroveMiniTimerController::giveUpAccessibleName() const
{
    return m_confirmingGiveUp ? u"Confirm give up"_s : u"Give up session"_s;
}

double GroveMiniTimerController::arcProgress() const
{
    return std::clamp(m_engine->progress(), 0.004, 1.0);
}

void GroveMiniTimerController::togglePlayback()
{
    m_engine->toggle();
    m_disarmTimer.stop();
    setConfirmingGiveUp(false);
}

void GroveMiniTimerController::tapGiveUp()
{
    if (m_confirmingGiveUp) {
        m_disarmTimer.stop();
        setConfirmingGiveUp(false);
        m_engine->giveUp();
        return;
    }
    setConfirmingGiveUp(true);
    m_disarmTimer.start();
}

void GroveMiniTimerController::setConfirmingGiveUp(bool confirming)
{
    if (m_confirmingGiveUp == confirming)
        return;
    m_confirmingGiveUp = confirming;
    Q_EMIT confirmingGiveUpChanged();
}
