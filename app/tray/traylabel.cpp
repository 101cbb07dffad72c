/*
 * Turns the focus engine's phase, mode and remaining time into the texts for the tray icon.
 * Nothing is cached: each text is read from the engine when asked for, and three engine signals
 * are passed on as the one changed signal, after which a listener reads the texts again.
 */
#include "app/tray/traylabel.h"

#include "core/services/focus/focusengine.h"

#include <algorithm>

TrayLabel::TrayLabel(const FocusEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    for (auto signal : { &FocusEngine::modeChanged, &FocusEngine::phaseChanged, &FocusEngine::timeChanged })
        connect(&m_engine, signal, this, &TrayLabel::changed);
}

bool TrayLabel::isActive() const
{
    return m_engine.phase() == FocusEngine::Phase::Running || m_engine.phase() == FocusEngine::Phase::Paused;
}

QString TrayLabel::timeText() const
{
    return isActive() ? m_engine.remainingLabel() : QString();
}

QString TrayLabel::minutesText() const
{
    if (!isActive())
        return {};
    constexpr int minute = 60;
    // Adding 59 before the integer division rounds up: 754 seconds give 813 / 60 = 13, and 1
    // second still gives 1.
    return QString::number((std::max(0, m_engine.remainingSeconds()) + minute - 1) / minute);
}

QString TrayLabel::accessibleText() const
{
    if (!isActive())
        return tr("Quorvale focus timer");
    switch (m_engine.mode()) {
    case FocusEngine::Mode::ShortBreak:
        return tr("Short Break, %1 remaining").arg(m_engine.remainingLabel());
    case FocusEngine::Mode::LongBreak:
        return tr("Long Break, %1 remaining").arg(m_engine.remainingLabel());
    case FocusEngine::Mode::Focus:
        break;
    }
    return tr("Focus, %1 remaining").arg(m_engine.remainingLabel());
}
