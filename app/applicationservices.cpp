#include "applicationservices.h"

#include "appgroupcontainer.h"
#include "integrationscontroller.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
{
    m_systemCalendar.setSources(IntegrationsController::sources(m_defaults));
}
