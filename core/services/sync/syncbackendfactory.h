#pragma once

#include "syncbackend.h"

#include <QString>
#include <QUuid>
#include <memory>

// Builds the back end of a sync method; every method without a back end of its own, and every
// failure to build one, ends in the demo cloud.
namespace SyncBackendFactory {
// The demo cloud's folder under the application's data folder.
[[nodiscard]] QString demoCloudDirectory();
[[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QString &method, const QUuid &deviceID);
} // namespace SyncBackendFactory
