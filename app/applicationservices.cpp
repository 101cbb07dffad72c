#include "applicationservices.h"

#include "appgroupcontainer.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
{
}
