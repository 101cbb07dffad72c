/*
 * Checks that a sequence runs its steps in the order of the Step enum, whatever order they were
 * registered in, and each at most once. The tests register lambdas that append to a local list,
 * then compare that list after full and partial runs. A partial run stops at a given place and
 * leaves the later steps to the next call.
 */
#include "app/launch/launchsequence.h"

#include "core/models/quorvaleschema.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"

#include <QMetaEnum>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
TEST(LaunchSequenceTest, StepsRunInTheirFixedOrderOncePerProcess)
{
    auto container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    LaunchSequence sequence;
    QStringList ran;
    const QMetaEnum steps = QMetaEnum::fromType<LaunchSequence::Step>();
    // Registered out of order, and with one place left empty.
    for (int i = steps.keyCount() - 1; i >= 0; --i) {
        const auto step = LaunchSequence::Step(steps.value(i));
        if (step == LaunchSequence::Step::RestoreFocus)
            continue;
        // The key is captured by value because the step runs after this loop iteration has ended.
        sequence.setStep(step, [&ran, &container, key = QString::fromLatin1(steps.key(i))](ModelContainer &given) {
            EXPECT_EQ(&given, container.get());
            ran.append(key);
        });
    }

    sequence.run(*container);
    // The second run must add nothing, so the list still holds seven names and not fourteen.
    sequence.run(*container);

    EXPECT_EQ(ran,
              (QStringList { QStringLiteral("SeedData"), QStringLiteral("ConfigureSync"),
                             QStringLiteral("InstallGroveRewarder"), QStringLiteral("RecordLaunch"),
                             QStringLiteral("StartWidgetSnapshot"), QStringLiteral("StartReminders"),
                             QStringLiteral("SyncCalendars") }));
    EXPECT_TRUE(sequence.hasRun());
}
TEST(LaunchSequenceTest, RunningThroughAPlaceLeavesTheLaterStepsForRun)
{
    using Step = LaunchSequence::Step;
    auto container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    LaunchSequence sequence;
    QList<Step> ran;
    for (const Step step : { Step::SyncCalendars, Step::StartReminders, Step::ConfigureSync, Step::SeedData })
        sequence.setStep(step, [&ran, step](ModelContainer &) { ran.append(step); });

    // RestoreFocus has no step here but still marks a place: SeedData and ConfigureSync come
    // before it and run, while StartReminders and SyncCalendars come after it and wait.
    sequence.runThrough(Step::RestoreFocus, *container);
    EXPECT_EQ(ran, (QList<Step> { Step::SeedData, Step::ConfigureSync }));
    EXPECT_FALSE(sequence.hasRun());
    sequence.runThrough(Step::ConfigureSync, *container);
    EXPECT_EQ(ran.size(), 2) << "a step that ran does not run again";

    // Only the two waiting steps run here, and the runThrough after it finds nothing left.
    sequence.run(*container);
    sequence.runThrough(Step::SyncCalendars, *container);
    EXPECT_EQ(ran, (QList<Step> { Step::SeedData, Step::ConfigureSync, Step::StartReminders, Step::SyncCalendars }));
    EXPECT_TRUE(sequence.hasRun());
}
} // namespace
