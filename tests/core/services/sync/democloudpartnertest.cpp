#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sync/democloudstore.h"
#include "tests/support/printers.h"
#include "tests/support/syncsimulation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
void processEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

// The demo cloud's own partner completes, or takes over and comments on, one of the user's shared
// open tasks once a launch, by the day. Two installations on the cloud end alike: each shows what
// the partner did, and keeps what the other installation wrote in the task while it was away.
TEST(DemoCloudPartnerTest, TwoInstallationsEndWithThePartnersEditAndTheirOwn)
{
    for (const int laterDays : { 0, 1 }) {
        SCOPED_TRACE(laterDays);
        auto folder = std::make_unique<DemoCloudFolder>();
        DemoCloudFolder &cloud = *folder;
        SyncSimulation simulation(1, std::move(folder), 2);
        simulation.clock().set(simulation.clock().now().addDays(laterDays));
        const auto commit = [&](int installation) {
            ASSERT_TRUE(simulation.store(installation).save().isOk());
            processEvents();
            simulation.clock().advance(60);
        };
        auto *household = simulation.store(0).insert(new TaskList(u"Household"_s));
        household->setIsShared(true);
        auto *sink = simulation.store(0).insert(new TaskItem(u"Fix sink"_s));
        sink->setList(household);
        const QUuid id = sink->id();
        commit(0);
        simulation.settle();

        simulation.setOnline(1, false);
        TaskItem *away = simulation.store(1).find<TaskItem>(id);
        ASSERT_TRUE(away);
        away->setNotes(u"The washer is 3/4 inch"_s);
        away->setModifiedAt(simulation.clock().now());
        commit(1);
        cloud.pairWithItsPartner();
        const bool completes = simulation.clock().now().toSecsSinceEpoch() / 86400 % 2 == 0;
        simulation.pass(0);
        simulation.settle();

        const QStringList differences = simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        for (int installation = 0; installation < 2; ++installation) {
            SCOPED_TRACE(installation);
            const TaskItem *task = simulation.store(installation).find<TaskItem>(id);
            ASSERT_TRUE(task);
            EXPECT_EQ(task->notes(), u"The washer is 3/4 inch"_s);
            EXPECT_EQ(task->isCompleted(), completes);
            EXPECT_EQ(task->assigneeID(), completes ? std::nullopt : std::optional(DemoCloudStore::partnerID));
            QStringList comments;
            for (const TaskComment *comment : task->comments())
                comments.append(comment->text());
            EXPECT_EQ(comments, completes ? QStringList() : QStringList { u"Nice \u2014 I'll take this one"_s });
        }
    }
}
