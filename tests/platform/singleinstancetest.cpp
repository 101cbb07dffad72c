#include "platform/singleinstance.h"

#include "tests/support/printers.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QString uniqueName()
{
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

    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 2000));
    EXPECT_EQ(received.at(0).first().toString(), u"quorvale://add"_s);
    EXPECT_EQ(received.at(1).first().toString(), u"raise"_s);
}

TEST(SingleInstanceTest, WithNobodyListeningNothingIsDelivered)
{
    SingleInstance lone(uniqueName());
    EXPECT_FALSE(lone.send(u"raise"_s, 200));
}

TEST(SingleInstanceTest, InstancesOfDifferentContainersDoNotMeet)
{
    EXPECT_NE(SingleInstance::serverName(u"/home/a/container"_s), SingleInstance::serverName(u"/home/b/container"_s));
    EXPECT_EQ(SingleInstance::serverName(u"/home/a/container"_s), SingleInstance::serverName(u"/home/a/container"_s));
}
} // namespace
