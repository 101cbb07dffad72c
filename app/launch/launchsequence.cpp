#include "app/launch/launchsequence.h"

#include "platform/log.h"

void LaunchSequence::setStep(Step step, Action action)
{
    m_steps[step] = std::move(action);
}

void LaunchSequence::run(ModelContainer &container)
{
    if (m_hasRun)
        return;
    m_hasRun = true;
    for (const auto &[step, action] : m_steps) {
        qCDebug(lcApp) << "launch step" << step;
        action(container);
    }
}
