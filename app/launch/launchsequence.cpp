/*
 * Keeps the launch actions in a map sorted by place and walks it in one or more stretches, with
 * m_lastRun marking where the next one starts.
 */
#include "app/launch/launchsequence.h"

#include "platform/log.h"

void LaunchSequence::setStep(Step step, Action action)
{
    m_steps[step] = std::move(action);
}

void LaunchSequence::runThrough(Step last, ModelContainer &container)
{
    // A step registered at or before the last place run is no longer reached; after
    // InstallGroveRewarder the walk resumes at RecordLaunch or the next place taken.
    auto step = m_lastRun ? m_steps.upper_bound(*m_lastRun) : m_steps.cbegin();
    for (; step != m_steps.cend() && step->first <= last; ++step) {
        m_lastRun = step->first;
        qCDebug(lcApp) << "launch step" << step->first;
        step->second(container);
    }
}

void LaunchSequence::run(ModelContainer &container)
{
    if (m_hasRun)
        return;
    m_hasRun = true;
    if (!m_steps.empty())
        runThrough(m_steps.crbegin()->first, container);
}
