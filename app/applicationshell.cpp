#include "applicationshell.h"

#include "appgroupcontainer.h"
#include "jsonfileuserdefaults.h"

ApplicationShell::ApplicationShell()
    : m_containerPath(AppGroupContainer::path())
    , m_defaults(std::make_unique<JsonFileUserDefaults>(AppGroupContainer::userDefaultsFile()))
{
    UserDefaults::setStandard(m_defaults.get());
}

ApplicationShell::~ApplicationShell()
{
    UserDefaults::setStandard(nullptr);
}
