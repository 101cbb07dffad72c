#include "applicationshell.h"

#include "appgroupcontainer.h"
#include "modelcontainer.h"
#include "quorvaleschema.h"

#include <QDir>

using namespace Qt::StringLiterals;

ApplicationShell::ApplicationShell() = default;
ApplicationShell::~ApplicationShell() = default;

bool ApplicationShell::openStore(QString *error)
{
    const QString folder = AppGroupContainer::path();
    if (folder.isEmpty()) {
        *error = u"the shared container can't be created"_s;
        return false;
    }
    auto result = ModelContainer::open(QuorvaleSchema::current(), QDir(folder).filePath(u"default.store"_s));
    if (!result.isOk()) {
        *error = result.error();
        return false;
    }
    m_container = result.takeValue();
    return true;
}
