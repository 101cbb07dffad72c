/*
 * Runs DevConsole against two loopback servers, checking how it keeps its admin flag and what it
 * sends as a launch record. The fixture starts both servers, and each test picks one through a
 * shared route that the console asks for by callback. Access tokens go straight into an in-memory
 * keychain, without a sign-in request, so the request logs hold what the console itself sent. The
 * flag is checked both on the console and in the stored defaults.
 */
#include "core/services/sync/network/devconsole.h"

#include "platform/keychain/memorykeychain.h"
#include "platform/memoryuserdefaults.h"
#include "tests/servers/hostedproject.h"
#include "tests/servers/restservice.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/manualtimers.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class DevConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start());
        ASSERT_TRUE(project.start());
    }
    DevConsole::Server serviceRoute() const { return { DevConsole::Server::Kind::Service, service.baseUrl(), {} }; }
    DevConsole::Server projectRoute() const
    {
        return { DevConsole::Server::Kind::Project, project.baseUrl(), u"key"_s };
    }
    void signInToService(const RestService::Account &account)
    {
        const ServerTokens::Pair issued = service.tokens().issue(account.id);
        // The entry name ends in the server's base URL, so the server has to be started before a
        // token is stored. A token filed under another URL would not belong to this route.
        runToEnd(tokens.set(issued.access, u"azure.accessToken@"_s + service.baseUrl().toString()));
    }
    void signInToProject(const HostedProject::User &user)
    {
        runToEnd(tokens.set(project.tokens().issue(user.id).access,
                            u"supabase.accessToken@"_s + project.baseUrl().toString()));
    }

    RestService service;
    HostedProject project { u"key"_s };
    MemoryUserDefaults defaults;
    MemoryKeychain tokens;
    ManualTimers timers;
    // Empty until a test sets it. The callback returns the value current at the time of the call,
    // so assigning it redirects a console that already exists.
    std::optional<DevConsole::Server> route;
    // Declared last, so it is built after the members it is given and destroyed before them.
    DevConsole console { defaults, tokens, [this] { return route; }, timers };
};
} // namespace

TEST_F(DevConsoleTest, WithoutATokenNobodyIsAdminAndNothingIsSent)
{
    defaults.setValue(u"dev.isAdmin"_s, true);
    // Built after the flag is stored, so that it starts out as admin and the refresh has something
    // to clear.
    DevConsole fresh { defaults, tokens, [this] { return route; }, timers };
    EXPECT_TRUE(fresh.isAdmin());
    route = projectRoute();
    runToEnd(fresh.refreshAdminStatus());
    EXPECT_FALSE(fresh.isAdmin());
    EXPECT_EQ(defaults.value(u"dev.isAdmin"_s), QVariant(false));
    EXPECT_TRUE(project.requests().isEmpty());

    // Without a route the refresh reports an error, whereas a missing token above just cleared the
    // flag.
    route.reset();
    runToEnd(fresh.refreshAdminStatus());
    EXPECT_EQ(fresh.lastError(), u"No cloud configured."_s);
}

TEST_F(DevConsoleTest, ServiceAnswerSetsTheFlagOnlyWhenItIsABoolean)
{
    RestService::Account &account = service.addAccount(u"ann@example.org"_s, u"secret"_s);
    account.admin = true;
    signInToService(account);
    route = serviceRoute();
    runToEnd(console.refreshAdminStatus());
    EXPECT_TRUE(console.isAdmin());
    ASSERT_FALSE(service.requests().isEmpty());
    EXPECT_EQ(service.requests().last().path, u"/api/console/me"_s);
    EXPECT_TRUE(service.requests().last().header("Authorization").startsWith("Bearer "));

    // The text "no" is not a boolean, so the true from the first answer has to survive. Starting
    // from false would not show the difference.
    service.failNext(200, R"({"is_admin":"no"})");
    runToEnd(console.refreshAdminStatus());
    EXPECT_TRUE(console.isAdmin());

    // This failure is given no message, so the status code becomes the error text. The 401 below
    // carries one, and its "message" is shown rather than the status or the "error" field.
    service.failNext(404);
    runToEnd(console.refreshAdminStatus());
    EXPECT_EQ(console.lastError(), u"HTTP 404"_s);
    EXPECT_TRUE(console.isAdmin());
    service.failNext(401, R"({"message":"Session expired","error":"x"})");
    runToEnd(console.refreshAdminStatus());
    EXPECT_EQ(console.lastError(), u"Session expired"_s);
    service.setDropping({}, true);
    runToEnd(console.refreshAdminStatus());
    service.setDropping({}, false);
    EXPECT_EQ(console.lastError(), u"Couldn't reach the server."_s);
    // A refresh that succeeds empties the error left by the dropped connection.
    runToEnd(console.refreshAdminStatus());
    EXPECT_EQ(console.lastError(), u""_s);
}

TEST_F(DevConsoleTest, ProjectAnswerMayBeABooleanOrANumber)
{
    const HostedProject::User &user = project.addUser(u"ann@example.org"_s, u"secret"_s);
    signInToProject(user);
    route = projectRoute();
    struct Case {
        QByteArray reply;
        bool expected;
    };
    // The order matters, as the cases share one console. The object is neither a boolean nor a
    // number, so it leaves the flag as "1" set it: true, although it says false inside. Placed
    // after "0" it would have to expect false.
    const Case cases[] = {
        { "true", true }, { "0", false }, { "1", true }, { R"({"is_admin":false})", true }, { "false", false }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.constData());
        project.failNext(200, c.reply);
        runToEnd(console.refreshAdminStatus());
        EXPECT_EQ(console.isAdmin(), c.expected);
    }
    ASSERT_FALSE(project.requests().isEmpty());
    const LoggedRequest &request = project.requests().last();
    EXPECT_EQ(request.path, u"/rest/v1/rpc/is_zelto_admin"_s);
    EXPECT_EQ(request.body, QByteArray("{}"));
}

TEST_F(DevConsoleTest, AnotherAccountOrASignOutClearsTheFlag)
{
    defaults.setValue(u"dev.isAdmin"_s, true);
    const SyncSession ann { QUuid::createUuid(), u"ann@example.org"_s, u"Ann"_s };
    // The stored form is upper case without braces. It has to name the same account as the session
    // below for the flag to survive.
    defaults.setValue(u"dev.adminAccount"_s, ann.accountID.toString(QUuid::WithoutBraces).toUpper());
    // Hides the fixture's console with one built after both values are stored.
    DevConsole console { defaults, tokens, [] { return std::nullopt; }, timers };
    console.sessionChanged(ann);
    EXPECT_TRUE(console.isAdmin());
    // Bob gets a fresh id that differs from the stored one, so the flag falls in the console and
    // in the defaults.
    console.sessionChanged(SyncSession { QUuid::createUuid(), u"bob@example.org"_s, u"Bob"_s });
    EXPECT_FALSE(console.isAdmin());
    EXPECT_EQ(defaults.value(u"dev.isAdmin"_s), QVariant(false));
    // Bob's session cleared the stored flag, so it is set again before the sign-out case.
    defaults.setValue(u"dev.isAdmin"_s, true);
    DevConsole again { defaults, tokens, [] { return std::nullopt; }, timers };
    again.sessionChanged(std::nullopt);
    EXPECT_FALSE(again.isAdmin());
}

// The record names the installation and never the account, so it reads no token: a start with
// sync off opens no keyring session, and a signed-in user's token is not sent along.
TEST_F(DevConsoleTest, LaunchRecordCarriesTheInstallationAndNoAccount)
{
    // With both tokens in the keychain, a missing token in the requests below cannot come from an
    // empty store.
    signInToService(service.addAccount(u"ann@example.com"_s, u"secret123"_s));
    signInToProject(project.addUser(u"ann@example.com"_s, u"secret123"_s));
    route = serviceRoute();
    runToEnd(
        console.sendLaunchRecord({ u"ABCDEF01-2345-4678-89AB-CDEF01234567"_s, QString(), u"Debian GNU/Linux 12"_s }));
    ASSERT_FALSE(service.requests().isEmpty());
    const LoggedRequest &rest = service.requests().last();
    EXPECT_EQ(rest.path, u"/api/telemetry/install"_s);
    // The record was given an empty version, and "1.0" is sent in its place.
    EXPECT_EQ(rest.json().toObject().value(u"app_version"_s).toString(), u"1.0"_s);
    EXPECT_EQ(rest.json().toObject().value(u"install_id"_s).toString(), u"ABCDEF01-2345-4678-89AB-CDEF01234567"_s);
    EXPECT_FALSE(rest.hasHeader("Authorization"));

    route = projectRoute();
    runToEnd(
        console.sendLaunchRecord({ u"ABCDEF01-2345-4678-89AB-CDEF01234567"_s, u"2.1"_s, u"Debian GNU/Linux 12"_s }));
    ASSERT_FALSE(project.requests().isEmpty());
    const LoggedRequest &rpc = project.requests().last();
    EXPECT_EQ(rpc.path, u"/rest/v1/rpc/record_install"_s);
    // The bearer value is the project's key, not the access token issued to the user.
    EXPECT_EQ(rpc.header("Authorization"), QByteArray("Bearer key"));
    // keys() returns the names sorted, so the expected list is alphabetical. Comparing the whole
    // list makes an added field, such as an account, fail the test.
    EXPECT_EQ(
        rpc.json().toObject().keys(),
        (QStringList { u"p_app_version"_s, u"p_install_id"_s, u"p_model"_s, u"p_os_version"_s, u"p_platform"_s }));
}

// A launch record still waiting for its reply ends with the console instead of waiting for ever.
TEST_F(DevConsoleTest, DestroyingTheConsoleEndsTheRecordUnderWay)
{
    route = serviceRoute();
    // Held by pointer so that the test can destroy it while the record is still pending.
    auto leaving = std::make_unique<DevConsole>(
        defaults, tokens, [this] { return route; }, timers);
    // The task starts at the call and runs to its first wait. It is not passed to runToEnd(), so
    // no events are handled and the reply cannot arrive first.
    const QCoro::Task<> record = leaving->sendLaunchRecord({ u"install-1"_s, u"2.0"_s, u"Debian 12"_s });
    ASSERT_FALSE(record.isReady());

    leaving.reset();
    // No events run after the reset either, so the task has to finish during the console's
    // destruction.
    EXPECT_TRUE(record.isReady());
}
