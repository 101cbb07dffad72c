/*
 * Drives RemoteFlags against two local test servers and an in-memory defaults store, checking when
 * the announcement is replaced, withdrawn or left alone. The fixture stores "Stored" before it
 * builds the flags, so a test can tell an untouched announcement from a refreshed one. The refresh
 * helpers block until the coroutine ends, so the assertions after them see its final effect. The
 * last test holds the tasks itself, because it needs to look at them while they are still waiting.
 */
#include "core/services/sync/network/remoteflags.h"

#include "platform/memoryuserdefaults.h"
#include "tests/servers/hostedproject.h"
#include "tests/servers/restservice.h"
#include "tests/support/manualtimers.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QString announcementKey = u"remote.announcement"_s;

class RemoteFlagsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start());
        ASSERT_TRUE(project.start());
        defaults.setValue(announcementKey, u"Stored"_s);
        flags = std::make_unique<RemoteFlags>(defaults, timers);
    }
    void refreshService() { QCoro::waitFor(flags->refreshFromService(service.baseUrl(), u"token"_s)); }
    void refreshProject(std::optional<QString> token)
    {
        QCoro::waitFor(flags->refreshFromProject(project.baseUrl(), u"key"_s, token));
    }

    // The flags are built on the defaults and the timers. Members are destroyed in reverse order,
    // so the flags, declared last, go first.
    MemoryUserDefaults defaults;
    ManualTimers timers;
    RestService service;
    HostedProject project { u"key"_s };
    std::unique_ptr<RemoteFlags> flags;
};
} // namespace

TEST_F(RemoteFlagsTest, StoredAnnouncementShowsBeforeAnyRefresh)
{
    EXPECT_EQ(flags->announcement(), u"Stored"_s);
}

TEST_F(RemoteFlagsTest, ServiceReplyIsTrimmedOrWithdrawsTheAnnouncement)
{
    struct Case {
        const char *label;
        QJsonValue announcement;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { "surrounding blanks and a line break", u"  Maintenance at 9 \n"_s, u"Maintenance at 9"_s },
        { "only spaces", u"   "_s, std::nullopt },
        { "null", QJsonValue::Null, std::nullopt },
        { "missing", QJsonValue::Undefined, std::nullopt },
        { "a number", 5, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Restored for each case: an earlier one may have removed the key, and a case expecting no
        // announcement would then pass even if its refresh did nothing.
        defaults.setValue(announcementKey, u"Stored"_s);
        service.setAnnouncement(c.announcement);
        refreshService();
        EXPECT_EQ(flags->announcement(), c.expected);
        // A withdrawal has to reach the store too, or the old text would be back at the next
        // start.
        EXPECT_EQ(defaults.value(announcementKey).has_value(), c.expected.has_value());
    }
    ASSERT_FALSE(service.requests().isEmpty());
    EXPECT_EQ(service.requests().last().path, u"/api/config"_s);
    EXPECT_EQ(service.requests().last().header("Authorization"), QByteArray("Bearer token"));
}

TEST_F(RemoteFlagsTest, FailedRefreshKeepsTheAnnouncement)
{
    // The body holds a well-formed announcement, so the 503 status alone must keep it from being
    // used.
    service.failNext(503, R"({"announcement":"ignored"})");
    refreshService();
    EXPECT_EQ(flags->announcement(), u"Stored"_s);

    service.setDropping({}, true);
    refreshService();
    // Switched off before the next step, which needs a reply to arrive in order to be malformed.
    service.setDropping({}, false);
    EXPECT_EQ(flags->announcement(), u"Stored"_s);

    service.malformNext();
    refreshService();
    EXPECT_EQ(flags->announcement(), u"Stored"_s);
}

TEST_F(RemoteFlagsTest, ProjectRowUpdatesEvenWithoutAToken)
{
    refreshProject(std::nullopt); // no configuration row: an empty array changes nothing
    EXPECT_EQ(flags->announcement(), u"Stored"_s);

    project.setAnnouncement(u"New plans"_s);
    refreshProject(std::nullopt);
    EXPECT_EQ(flags->announcement(), u"New plans"_s);
    ASSERT_FALSE(project.requests().isEmpty());
    const LoggedRequest &request = project.requests().last();
    EXPECT_EQ(request.path, u"/rest/v1/zelto_config"_s);
    EXPECT_EQ(request.queryItems(), (QStringList { u"id=eq.1"_s, u"select=announcement"_s }));
    // With no user token, the project key itself serves as the bearer.
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer key"));

    // A row whose value is null withdraws the announcement, unlike the missing row above, which
    // changes nothing.
    project.setAnnouncement(QJsonValue::Null);
    refreshProject(std::nullopt);
    EXPECT_EQ(flags->announcement(), std::nullopt);
    EXPECT_FALSE(defaults.contains(announcementKey));
}

// A refresh still waiting for its reply ends with the flags instead of waiting for ever, and it
// changes nothing.
TEST_F(RemoteFlagsTest, DestroyingTheFlagsEndsTheRefreshesUnderWay)
{
    service.setAnnouncement(u"Too late"_s);
    project.setAnnouncement(u"Too late"_s);
    const QCoro::Task<> fromService = flags->refreshFromService(service.baseUrl(), u"token"_s);
    const QCoro::Task<> fromProject = flags->refreshFromProject(project.baseUrl(), u"key"_s, std::nullopt);
    // Both tasks must still be waiting here, or their being ready after the reset would prove
    // nothing.
    ASSERT_FALSE(fromService.isReady());
    ASSERT_FALSE(fromProject.isReady());

    flags.reset();
    EXPECT_TRUE(fromService.isReady());
    EXPECT_TRUE(fromProject.isReady());
    EXPECT_EQ(defaults.value(announcementKey), QVariant(u"Stored"_s));
}
