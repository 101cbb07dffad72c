#include "core/services/sync/network/azurebackend.h"
#include "core/services/sync/network/supabasebackend.h"
#include "platform/keychain/memorykeychain.h"
#include "tests/servers/hostedproject.h"
#include "tests/servers/restservice.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/syncsimulation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QString email = u"me@example.org"_s;
const QString password = u"secret"_s;
const QString projectKey = u"sb_publishable_loopback"_s;

// A loopback server and the keychain that the installations' back ends keep its tokens in. The
// account is signed up through a back end of its own, as a first installation would.
template<typename Server> class LoopbackCloud : public SimulatedCloud {
public:
    template<typename... Args>
    explicit LoopbackCloud(Args &&...serverArguments)
        : m_server(std::forward<Args>(serverArguments)...)
    {
    }

    [[nodiscard]] SyncSession account() override
    {
        EXPECT_TRUE(m_server.start());
        const std::unique_ptr<SyncBackend> first = makeBackend(QUuid::createUuid());
        const SyncResult<SyncSession> session = runToEnd(first->signUp(email, password, u"Me"_s));
        EXPECT_TRUE(session.isOk()) << (session.isOk() ? "" : session.error().localizedDescription().toStdString());
        return session.isOk() ? session.value() : SyncSession();
    }

protected:
    Server m_server;
    MemoryKeychain m_tokens;
};

class RestServiceCloud : public LoopbackCloud<RestService> {
public:
    [[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QUuid &deviceID) override
    {
        return AzureBackend::create(m_server.baseUrl().toString(), deviceID, m_tokens, nullptr, TimerSource::system());
    }
};

class HostedProjectCloud : public LoopbackCloud<HostedProject> {
public:
    HostedProjectCloud()
        : LoopbackCloud(projectKey)
    {
    }

    [[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QUuid &deviceID) override
    {
        return SupabaseBackend::create(m_server.baseUrl().toString(), projectKey, deviceID, m_tokens, nullptr,
                                       TimerSource::system());
    }
};

enum class Cloud { RestService, HostedProject };

std::unique_ptr<SimulatedCloud> cloudOf(Cloud cloud)
{
    if (cloud == Cloud::RestService)
        return std::make_unique<RestServiceCloud>();
    return std::make_unique<HostedProjectCloud>();
}

std::string nameOf(const ::testing::TestParamInfo<std::tuple<Cloud, quint32>> &info)
{
    const auto [cloud, seed] = info.param;
    return (cloud == Cloud::RestService ? "RestService_" : "HostedProject_") + std::to_string(seed);
}
} // namespace

// Three installations of one account edit, go offline and sync through the real back ends and a
// loopback server, in an order each seed decides; once they have synced until nothing moves,
// their stores hold the same records.
class NetworkConvergenceTest : public ::testing::TestWithParam<std::tuple<Cloud, quint32>> { };

TEST_P(NetworkConvergenceTest, InstallationsSharingAServerConverge)
{
    const auto [cloud, seed] = GetParam();
    SyncSimulation simulation(seed, cloudOf(cloud));
    simulation.run(150);
    simulation.settle();
    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, NetworkConvergenceTest,
                         ::testing::Combine(::testing::Values(Cloud::RestService, Cloud::HostedProject),
                                            ::testing::Values(1u, 7u, 42u)),
                         nameOf);
