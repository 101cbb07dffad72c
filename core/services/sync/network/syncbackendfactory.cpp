/*
 * Turns a snapshot of the sync settings into a back end or into the server the developer console
 * asks. settingsOf takes the snapshot, and makeBackend and consoleServer read the method from it,
 * with QuorvaleCloud::coordinates resolving the address and key for "supabase" and "custom".
 * Nothing is remembered between calls, so a changed setting takes effect only through a fresh
 * snapshot and a newly made back end.
 */
#include "core/services/sync/network/syncbackendfactory.h"

#include "core/services/shell/settingsstore.h"
#include "core/services/sync/democloudbackend.h"
#include "core/services/sync/network/azurebackend.h"
#include "core/services/sync/network/serveraddress.h"
#include "core/services/sync/network/supabasebackend.h"
#include "core/services/sync/unconfiguredbackend.h"
#include "platform/appgroupcontainer.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {
std::unique_ptr<SyncBackend> demoCloud(const SyncBackendFactory::Environment &environment)
{
    return std::make_unique<DemoCloudBackend>(environment.demoCloudDirectory, environment.deviceID,
                                              environment.demoLaunch, environment.timers);
}

// A null back end is how a create function reports that it declined; the demo cloud is constructed
// in that case alone.
std::unique_ptr<SyncBackend> orDemoCloud(std::unique_ptr<SyncBackend> built,
                                         const SyncBackendFactory::Environment &environment)
{
    return built ? std::move(built) : demoCloud(environment);
}
} // namespace

// The fields are filled by position, so this order must follow the declaration of Settings.
// Swapping the two projects would still compile and would hand the built-in one out as the user's
// own.
SyncBackendFactory::Settings SyncBackendFactory::settingsOf(const SettingsStore &store)
{
    return { store.syncBackend(),
             { store.supabaseURL(), store.supabaseKey() },
             { store.builtInProjectURL(), store.builtInPublishableKey() },
             store.builtInServiceURL() };
}

QString SyncBackendFactory::demoCloudDirectory()
{
    // Beside the backups, in the data folder QUORVALE_HOME moves.
    return QDir(AppGroupContainer::userDataFolder()).filePath(u"Quorvale/DemoCloud"_s);
}

std::unique_ptr<SyncBackend> SyncBackendFactory::makeBackend(const Settings &settings, const Environment &environment)
{
    const QString &method = settings.method;
    if (method == u"demo")
        return demoCloud(environment);
    if (method == u"supabase" || method == u"custom") {
        const std::optional<QuorvaleCloud::Coordinates> project =
            QuorvaleCloud::coordinates(method, settings.ownProject, settings.builtInProject);
        const bool custom = method == u"custom";
        // Tested ahead of the general fallback: in the other order a custom project with an empty
        // key would end up in the demo cloud instead of reporting that it is not configured.
        if (!project && custom)
            return std::make_unique<UnconfiguredBackend>();
        if (!project)
            return demoCloud(environment);
        // The user's own server is never swapped for another behind their back.
        if (custom && !ServerAddress::acceptable(project->url.toString()))
            return std::make_unique<UnconfiguredBackend>(SyncBackendError::notConfigured(ServerAddress::refusal()));
        return orDemoCloud(SupabaseBackend::create(project->url.toString(), project->key, environment.deviceID,
                                                   environment.tokens, environment.flags, environment.timers),
                           environment);
    }
    // An empty method or "Demo" with a capital also arrives here, since neither equals a known
    // word.
    return orDemoCloud(AzureBackend::create(settings.builtInServiceURL, environment.deviceID, environment.tokens,
                                            environment.flags, environment.timers),
                       environment);
}

std::optional<DevConsole::Server> SyncBackendFactory::consoleServer(const Settings &settings)
{
    using Server = DevConsole::Server;
    if (settings.method == u"supabase" || settings.method == u"custom") {
        const std::optional<QuorvaleCloud::Coordinates> project =
            QuorvaleCloud::coordinates(settings.method, settings.ownProject, settings.builtInProject);
        const std::optional<QUrl> url = project ? ServerAddress::acceptable(project->url.toString()) : std::nullopt;
        if (!url)
            return std::nullopt;
        return Server { Server::Kind::Project, *url, project->key };
    }
    // "demo" has no branch of its own here, so the console gets the REST service even while
    // makeBackend would build the demo cloud.
    const std::optional<QUrl> url = ServerAddress::acceptable(settings.builtInServiceURL);
    if (!url)
        return std::nullopt;
    return Server { Server::Kind::Service, *url, {} };
}
