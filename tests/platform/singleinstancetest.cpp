/*
 * Checks how a later launch hands its message to the running instance over a local socket, and
 * whom each end will talk to. The first instance to listen holds the name; for a later one listen
 * fails, and what it sends comes out of the first as messageReceived. Sender and listener both
 * check the user id of their peer, through a function that the tests can replace. The remaining
 * tests cover serverName, which puts the socket in the runtime folder if that belongs to the user
 * alone, and otherwise in a folder inside the container.
 */
#include "platform/singleinstance.h"

#include "tests/support/filemodes.h"
#include "tests/support/printers.h"
#include "tests/support/scopedenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
QString uniqueName()
{
    // A fresh name for each call keeps tests that run side by side from meeting on one socket.
    return u"quorvale-test-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstanceTest, TheFirstListensAndLaterOnesHandTheirMessageToIt)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    SingleInstance second(name);
    EXPECT_FALSE(second.listen()) << "one instance listens at a time";
    EXPECT_TRUE(second.send(u"quorvale://add"_s));
    EXPECT_TRUE(second.send(QString::fromLatin1(SingleInstance::raiseMessage)));

    // Both ends live in this process, so the event loop has to run for the messages to arrive;
    // they must keep the order they were sent in.
    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 2000));
    EXPECT_EQ(received.at(0).first().toString(), u"quorvale://add"_s);
    EXPECT_EQ(received.at(1).first().toString(), u"raise"_s);
}

TEST(SingleInstanceTest, WithNobodyListeningNothingIsDelivered)
{
    SingleInstance lone(uniqueName());
    EXPECT_FALSE(lone.send(u"raise"_s, 200));
}

// Tests run as one user: another user's process is one whose peer id reads as someone else's.
std::optional<uid_t> anotherUsersId(qintptr)
{
    // The descriptor is ignored and the id always differs from our own, so each peer looks like a
    // stranger.
    return ::geteuid() + 1;
}

TEST(SingleInstanceTest, AListenerOfAnotherUserIsHandedNothing)
{
    const QString name = uniqueName();
    QLocalServer squatter;
    // The name is taken before the launch, so its send reaches a listener that it must refuse.
    ASSERT_TRUE(squatter.listen(name));
    SingleInstance launch(name, &anotherUsersId);

    EXPECT_FALSE(launch.send(u"quorvale://add?title=secret"_s));

    ASSERT_TRUE(QTest::qWaitFor([&squatter] { return squatter.hasPendingConnections(); }, 2000));
    QLocalSocket *connection = squatter.nextPendingConnection();
    // Waiting for the disconnect first means that anything sent before it would be there to read.
    ASSERT_TRUE(QTest::qWaitFor([connection] { return connection->state() == QLocalSocket::UnconnectedState; }, 2000));
    EXPECT_EQ(connection->readAll(), QByteArray());
}

TEST(SingleInstanceTest, TheRunningInstanceDropsAConnectionOfAnotherUserUnread)
{
    const QString name = uniqueName();
    SingleInstance running(name, &anotherUsersId);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::messageReceived);

    QLocalSocket stranger;
    stranger.connectToServer(name);
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write("quorvale://add?title=planted\n");
    // The message has to be on its way, or the empty spy below would prove nothing.
    ASSERT_TRUE(stranger.waitForBytesWritten(1000));

    // The stranger never closes its end, so this disconnect is the running instance's doing.
    ASSERT_TRUE(QTest::qWaitFor([&stranger] { return stranger.state() == QLocalSocket::UnconnectedState; }, 2000));
    EXPECT_TRUE(received.isEmpty());
}

TEST(SingleInstanceTest, TheSocketLiesInTheUsersPrivateRuntimeFolder)
{
    // QTemporaryDir creates its folder with mode 0700, which lets it pass as a private runtime
    // folder.
    const QTemporaryDir runtime;
    {
        const ScopedEnvironmentVariable set("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const QString name = SingleInstance::serverName(u"/home/a/container"_s);
        EXPECT_EQ(QFileInfo(name).absolutePath(), runtime.path());
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(u"quorvale-"_s));
    }
    {
        // Which folder is chosen without the variable depends on the machine, so only its owner
        // and mode are checked.
        const ScopedEnvironmentVariable unset("XDG_RUNTIME_DIR", std::nullopt);
        const QFileInfo folder(QFileInfo(SingleInstance::serverName(u"/home/a/container"_s)).absolutePath());
        EXPECT_EQ(folder.ownerId(), ::geteuid());
        EXPECT_EQ(permissionsOf(folder.filePath()), mode_t(0700)) << folder.filePath().toStdString();
    }
}

TEST(SingleInstanceTest, ARuntimeFolderThatIsNotOursAloneGivesWayToOneInTheDataFolder)
{
    const QTemporaryDir root;
    const QString container = root.filePath(u"container"_s);
    const QString shared = root.filePath(u"shared"_s);
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
    // Owner-only on purpose: a check that followed the link would be satisfied with this folder,
    // so the link itself has to be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    // What Qt names when XDG_RUNTIME_DIR is unset: runtime-<user> in the temporary folder.
    const QString planted = shared + u"/runtime-"_s + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    ASSERT_TRUE(QFile::link(elsewhere, planted));

    const struct {
        const char *label;
        std::optional<QByteArray> runtime;
    } cases[] = {
        { "a runtime folder others may enter", QFile::encodeName(shared) },
        { "a runtime folder that is a link planted in the temporary folder", std::nullopt },
    };
    // Qt takes the temporary folder from TMPDIR, so with no runtime folder set it arrives at the
    // planted link.
    const ScopedEnvironmentVariable temporary("TMPDIR", QFile::encodeName(shared));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        const QFileInfo name(SingleInstance::serverName(container));
        // Nothing here creates the container, so serverName has to make the fallback folder as
        // well as name it; the second case finds it already there.
        EXPECT_EQ(name.absolutePath(), container + u"/.runtime"_s);
        EXPECT_EQ(permissionsOf(name.absolutePath()), mode_t(0700));
    }
}

TEST(SingleInstanceTest, InstancesOfDifferentContainersDoNotMeet)
{
    // Names must differ between containers, yet stay the same from call to call, or a later launch
    // would not find the instance already running.
    EXPECT_NE(SingleInstance::serverName(u"/home/a/container"_s), SingleInstance::serverName(u"/home/b/container"_s));
    EXPECT_EQ(SingleInstance::serverName(u"/home/a/container"_s), SingleInstance::serverName(u"/home/a/container"_s));
}
} // namespace
