#pragma once

#include "core/services/sync/network/devconsole.h"
#include "core/services/sync/quorvalecloud.h"
#include "core/services/sync/syncbackend.h"

#include <QString>
#include <QUuid>
#include <memory>

struct DemoCloudLaunch;
class Keychain;
class RemoteFlags;
class SettingsStore;
class TimerSource;

// Builds the back end of a sync method: the demo cloud for "demo", the hosted project for
// "supabase" and "custom", the REST service for any other text (compared exactly). A built-in
// back end that refuses its address gives way to the demo cloud; a custom project that is not set
// up, or whose address is refused, gives a back end that reports "not configured" (with the reason
// for a refused address), never another server in its place.
namespace SyncBackendFactory {
// What the choice reads from the settings.
struct Settings {
    QString method;
    QuorvaleCloud::ProjectSettings ownProject;
    QuorvaleCloud::ProjectSettings builtInProject;
    QString builtInServiceURL;
};
[[nodiscard]] Settings settingsOf(const SettingsStore &store);

// What every back end is built with.
struct Environment {
    QUuid deviceID;
    Keychain &tokens;
    RemoteFlags *flags;
    QString demoCloudDirectory;
    DemoCloudLaunch &demoLaunch;
    // What the back ends' waits run on.
    TimerSource &timers;
};

// The demo cloud's folder under the application's data folder.
[[nodiscard]] QString demoCloudDirectory();
[[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const Settings &settings, const Environment &environment);

// The server the developer console asks: the hosted project for "supabase" and "custom", the REST
// service at its built-in address for every other method; none when that address is unusable.
[[nodiscard]] std::optional<DevConsole::Server> consoleServer(const Settings &settings);
} // namespace SyncBackendFactory
