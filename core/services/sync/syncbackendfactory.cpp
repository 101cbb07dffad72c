#include "syncbackendfactory.h"

#include "democloudbackend.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString SyncBackendFactory::demoCloudDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/DemoCloud"_s;
}

std::unique_ptr<SyncBackend> SyncBackendFactory::makeBackend(const QString &method, const QUuid &deviceID)
{
    // The REST service and the hosted database plug in here; until they do, the demo cloud
    // stands in for them as it does for any method whose back end cannot be built.
    Q_UNUSED(method)
    return std::make_unique<DemoCloudBackend>(demoCloudDirectory(), deviceID);
}
