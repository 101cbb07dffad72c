/*
 * Checks how stored settings decide which sync back end is built and which server the developer
 * console asks. Two tables of settings are run through makeBackend and consoleServer, and describe
 * turns a built back end into a pair that can be compared with the expected row. The remaining
 * tests cover the refusals of an unconfigured project, the finding of a stored session by a newly
 * built back end, and the default service address. Back ends made within one test share the
 * fixture's keychain and cloud folder.
 */
#include "core/services/sync/network/syncbackendfactory.h"

#include "core/services/shell/settingsstore.h"
#include "core/services/sync/democloudbackend.h"
#include "core/services/sync/network/azurebackend.h"
#include "core/services/sync/network/serveraddress.h"
#include "core/services/sync/network/supabasebackend.h"
#include "core/services/sync/unconfiguredbackend.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using SyncBackendFactory::Settings;

// The outcomes describe can tell apart. NotConfigured is a real back end object that refuses its
// calls, not a null pointer.
enum class Built { Demo, RestService, HostedProject, NotConfigured };

const QString serviceURL = u"https://sync.example.org"_s;
const QString builtInProjectURL = u"https://built-in.example.org"_s;
const QString ownProjectURL = u"https://own.example.org"_s;
// Compared word for word with the error text of the unconfigured back end, so the two have to
// change together.
const QString notConfigured = u"Sync backend is not configured."_s;

// The user's own project and the built-in one differ in both address and key, so a result shows
// which of them was used. The defaults form a valid custom project, and a test overrides just the
// part it wants to break.
Settings settings(const QString &method, const QString &ownURL = ownProjectURL,
                  const QString &ownKey = u"sb_publishable_own"_s)
{
    return { method, { ownURL, ownKey }, { builtInProjectURL, u"sb_publishable_built_in"_s }, serviceURL };
}

class SyncBackendFactoryTest : public ::testing::Test {
protected:
    // Builds through the factory with the fixture's keychain, folder and timers, but a new device
    // id each time. A demo back end also has its latency set to zero, or its calls would wait on
    // timers that nobody advances.
    [[nodiscard]] std::unique_ptr<SyncBackend> make(const Settings &chosen)
    {
        std::unique_ptr<SyncBackend> backend = SyncBackendFactory::makeBackend(
            chosen, { QUuid::createUuid(), tokens, nullptr, cloudFolder.path(), demoLaunch, timers });
        // Its calls are run to their end on the event loop, which the hand-run timers don't move.
        if (auto *demo = qobject_cast<DemoCloudBackend *>(backend.get()))
            demo->setLatency({}, {});
        return backend;
    }

    // What was built and the server it talks to (empty for the demo cloud); for a back end that is
    // not configured, what the user reads when signing in.
    static std::pair<Built, QString> describe(SyncBackend &backend)
    {
        if (auto *rest = qobject_cast<AzureBackend *>(&backend))
            return { Built::RestService, rest->baseURL().toString() };
        if (auto *project = qobject_cast<SupabaseBackend *>(&backend))
            return { Built::HostedProject, project->baseURL().toString() };
        // This type has no server address to report, so the reason is obtained by attempting a
        // sign-in. Should that ever succeed, the text is empty and matches no NotConfigured row.
        if (qobject_cast<UnconfiguredBackend *>(&backend)) {
            const SyncResult<SyncSession> signedIn = runToEnd(backend.signIn(u"me@example.org"_s, u"secret"_s));
            return { Built::NotConfigured, signedIn.isOk() ? QString() : signedIn.error().localizedDescription() };
        }
        // Whatever is left must be the demo cloud. A type unknown to this function fails here and
        // is not silently taken for the demo.
        EXPECT_TRUE(qobject_cast<DemoCloudBackend *>(&backend));
        return { Built::Demo, QString() };
    }

    // Shared by all back ends of one test, which lets a second one find what the first stored.
    // googletest makes a new fixture for each test, so nothing carries over to the next.
    MemoryKeychain tokens;
    QTemporaryDir cloudFolder;
    DemoCloudLaunch demoLaunch;
    ManualTimers timers;
};
} // namespace

TEST_F(SyncBackendFactoryTest, MethodAndAddressesChooseTheBackEnd)
{
    // Plain http to a host that is not loopback, which breaks the https rule.
    Settings refusedService = settings(u"azure"_s);
    refusedService.builtInServiceURL = u"http://sync.example.org"_s;
    // The space in the host keeps this address from parsing.
    Settings unparsableBuiltIn = settings(u"supabase"_s);
    unparsableBuiltIn.builtInProject.url = u"https://built in"_s;

    const struct {
        const char *label;
        Settings settings;
        Built built;
        QString server;
    } cases[] = {
        { "demo", settings(u"demo"_s), Built::Demo, {} },
        { "Demo in other letter case", settings(u"Demo"_s), Built::RestService, serviceURL },
        { "DEMO", settings(u"DEMO"_s), Built::RestService, serviceURL },
        { "azure", settings(u"azure"_s), Built::RestService, serviceURL },
        { "empty method", settings(QString()), Built::RestService, serviceURL },
        { "icloud", settings(u"icloud"_s), Built::RestService, serviceURL },
        { "REST address refused", refusedService, Built::Demo, {} },
        { "supabase ignores the own project", settings(u"supabase"_s), Built::HostedProject, builtInProjectURL },
        { "supabase, built-in address unparsable", unparsableBuiltIn, Built::Demo, {} },
        { "Supabase in other letter case", settings(u"Supabase"_s), Built::RestService, serviceURL },
        { "custom", settings(u"custom"_s), Built::HostedProject, ownProjectURL },
        { "custom pasted with a line break",
          settings(u"custom"_s, ownProjectURL + u"\n"_s, u"sb_publishable_own\r\n"_s), Built::HostedProject,
          ownProjectURL },
        { "custom, blank key", settings(u"custom"_s, ownProjectURL, u" \t\n"_s), Built::NotConfigured, notConfigured },
        { "custom, blank address", settings(u"custom"_s, u"  "_s), Built::NotConfigured, notConfigured },
        { "custom, address does not parse", settings(u"custom"_s, u"https://own example.org"_s), Built::NotConfigured,
          notConfigured },
        // The user's own server that breaks the https rule is refused, never replaced by the demo cloud.
        { "custom, ftp address", settings(u"custom"_s, u"ftp://own.example.org"_s), Built::NotConfigured,
          ServerAddress::refusal() },
        { "custom, bare host", settings(u"custom"_s, u"own.example.org"_s), Built::NotConfigured,
          ServerAddress::refusal() },
        { "custom, plain http to another host", settings(u"custom"_s, u"http://own.example.org"_s),
          Built::NotConfigured, ServerAddress::refusal() },
        { "custom, plain http to loopback", settings(u"custom"_s, u"http://127.0.0.1:5432"_s), Built::HostedProject,
          u"http://127.0.0.1:5432"_s },
    };
    for (const auto &c : cases) {
        // Names the row in any failure reported below, including those raised inside make and
        // describe.
        SCOPED_TRACE(c.label);
        const std::unique_ptr<SyncBackend> backend = make(c.settings);
        ASSERT_TRUE(backend);
        EXPECT_EQ(describe(*backend), std::pair(c.built, c.server));
    }
}

// The console asks the server that sync talks to, and never one whose address the back ends refuse.
TEST_F(SyncBackendFactoryTest, ConsoleAsksTheServerOfTheSyncMethod)
{
    using Kind = DevConsole::Server::Kind;
    // With the demo method the console would normally ask the REST service, as the first row
    // shows. A refused service address must leave it with no server, not with a fallback.
    Settings refusedService = settings(u"demo"_s);
    refusedService.builtInServiceURL = u"http://sync.example.org"_s;

    // An empty kind means that no server is expected; url and key are then not compared. The REST
    // service is expected without a key, a project with the key that belongs to its address.
    const struct {
        const char *label;
        Settings settings;
        std::optional<Kind> kind;
        QString server;
        QString key;
    } cases[] = {
        { "demo asks the REST service", settings(u"demo"_s), Kind::Service, serviceURL, {} },
        { "azure", settings(u"azure"_s), Kind::Service, serviceURL, {} },
        { "REST address refused", refusedService, std::nullopt, {}, {} },
        { "supabase", settings(u"supabase"_s), Kind::Project, builtInProjectURL, u"sb_publishable_built_in"_s },
        { "custom", settings(u"custom"_s, ownProjectURL + u"\n"_s), Kind::Project, ownProjectURL,
          u"sb_publishable_own"_s },
        { "custom, blank key", settings(u"custom"_s, ownProjectURL, u" "_s), std::nullopt, {}, {} },
        { "custom, plain http to another host",
          settings(u"custom"_s, u"http://own.example.org"_s),
          std::nullopt,
          {},
          {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<DevConsole::Server> server = SyncBackendFactory::consoleServer(c.settings);
        // Both must be present or both absent. This has to be fatal, because the checks below
        // dereference the server and the expected kind.
        ASSERT_EQ(server.has_value(), c.kind.has_value());
        if (!server)
            continue;
        EXPECT_EQ(server->kind, *c.kind);
        EXPECT_EQ(server->url.toString(), c.server);
        EXPECT_EQ(server->apiKey, c.key);
    }
}

TEST_F(SyncBackendFactoryTest, UnconfiguredCustomProjectRefusesEveryRequest)
{
    const std::unique_ptr<SyncBackend> backend = make(settings(u"custom"_s, ownProjectURL, QString()));
    EXPECT_FALSE(backend->isConfigured());
    // Made by hand, since this back end never hands out a session. The calls below must fail
    // because of the missing setup, not for want of a signed-in account.
    const SyncSession session { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s };

    const SyncResult<SyncSession> signedIn = runToEnd(backend->signIn(u"me@example.org"_s, u"secret"_s));
    ASSERT_FALSE(signedIn.isOk());
    EXPECT_EQ(signedIn.error().localizedDescription(), notConfigured);
    // Even a push with no changes is refused. It must not count as done just because there is
    // nothing to send.
    const SyncResult<void> pushed = runToEnd(backend->push({}, session));
    ASSERT_FALSE(pushed.isOk());
    EXPECT_EQ(pushed.error().localizedDescription(), notConfigured);
    const SyncResult<QList<RemoteChange>> pulled = runToEnd(backend->pull(std::nullopt, session));
    ASSERT_FALSE(pulled.isOk());
    EXPECT_EQ(pulled.error().localizedDescription(), notConfigured);
    // Restoring has no error to show at start-up, so it reports that nobody is signed in. The
    // keychain stays empty, as none of the refused calls may leave anything behind.
    EXPECT_EQ(runToEnd(backend->restoreSession()), SessionRestore::none());
    EXPECT_TRUE(tokens.items().isEmpty());
}

TEST_F(SyncBackendFactoryTest, EveryCallBuildsANewBackEndThatFindsTheStoredSession)
{
    const std::unique_ptr<SyncBackend> first = make(settings(u"demo"_s));
    const SyncResult<SyncSession> created = runToEnd(first->signUp(u"me@example.org"_s, u"secret"_s, u"Me"_s));
    ASSERT_TRUE(created.isOk());

    // The first back end is still alive, so the pointers can be compared. The new object has only
    // the shared keychain and cloud folder to learn of the account from, so a confirmed session
    // shows that it was stored outside the first object.
    const std::unique_ptr<SyncBackend> second = make(settings(u"demo"_s));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(runToEnd(second->restoreSession()), SessionRestore::confirmed(created.value()));
}

TEST_F(SyncBackendFactoryTest, BuiltInServiceAddressIsASettingWithASecureDefault)
{
    // Nothing is stored yet, so settingsOf returns the defaults.
    MemoryUserDefaults defaults;
    const Settings standard = SyncBackendFactory::settingsOf(SettingsStore(defaults));
    EXPECT_EQ(standard.method, u"azure"_s);
    const std::unique_ptr<SyncBackend> backend = make(standard);
    const auto [built, server] = describe(*backend);
    EXPECT_EQ(built, Built::RestService);
    // Only the scheme is checked, so the default host can change without touching this test.
    EXPECT_TRUE(server.startsWith(u"https://"_s)) << server.toStdString();

    // Writes the stored value directly under its key, then reads it through a new SettingsStore.
    // This ties the test to the key name, and renaming the key would drop the addresses users have
    // already stored.
    defaults.setValue(u"sync.builtInServiceURL"_s, u"https://mirror.example.org"_s);
    EXPECT_EQ(SyncBackendFactory::settingsOf(SettingsStore(defaults)).builtInServiceURL,
              u"https://mirror.example.org"_s);
}
