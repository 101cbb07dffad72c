#include "applicationservices.h"

#include "appgroupcontainer.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
{
    m_focusEngine.setSoundPlayer([this](FocusEngine::Mode ended) { m_completionSound.play(ended); });
}
