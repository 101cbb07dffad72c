#include "core/models/activityevent.h"
#include "core/models/habit.h"
#include "core/models/syncconflict.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/syncjson.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sidebar/sidebaroperations.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskservice.h"
#include "platform/clock.h"
#include "platform/memoryuserdefaults.h"
#include "platform/uuidtext.h"
#include "tests/support/fieldmergesimulation.h"
#include "tests/support/storedrecords.h"
#include "tests/support/syncsimulation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Seeds beyond the first 300 that each once found a fault, before the simulation deleted lists and
// tags, replayed without those steps: a re-send after a delete that brought a task back to the
// partner (304), a stale unshare that took a list away from them (577), a waiting subtask link that
// lost its edit's time (433, 1057), a partner's edit dropped for the older trash it carried along
// (332, 390), a waiting link taken after a newer edit of it (2657), passed over by an older one
// (487), not dating its record (9908) or not sent (3613), an unshare undone in the same batch that
// lost the partner's edits (2146), a delete that lost to a newer edit while the others rebuilt the
// record without this device's fields (4725), an edit older than a re-send that lacked it (8241), a
// link kept from before its record went (4286), a re-send dated as an edit (7948), a later step's
// older edit logged as the newest (3069), a stand-in list that kept the times of the list it stood
// for (13792, 37872), an older waiting link taken over a newer one that waited too (39669), a
// waiting link refused for a loop with its parent, which came back below it by an older link (1371,
// 5280, 5985), and a partner's task brought back on their device by their edit at the millisecond
// of their delete (1501, 3156, 3637, 5992), and a partner's change that lacked the owner's newer
// edits (3275). Record ids are random, so a seed replays its steps but not every tie between ids:
// 4286 found its fault about one run in three, until record ids came from the seed too.
constexpr quint32 seedsThatFoundFaults[] { 304,  332,  390,  433,  487,  577,   1057,  1371, 1501,
                                           2146, 2657, 3069, 3156, 3275, 3613,  3637,  4286, 4725,
                                           5280, 5985, 5992, 7948, 8241, 13792, 37872, 39669 };
// And since, before the simulation kept habits, pushed an older writer's tasks and restored
// backups, replayed without those steps: a partner's task filed into a list its owner deleted and
// brought back, kept out as it came before the list that brought it back (910, 1407), a partner's
// copy of a task that took from the owner's copies the list or tag it lost with the owner's delete
// (2111, 3786, 4549, 4765, 6711, 7723), a task's filing into a deleted list, waiting, dropped by a
// change that put the task under another (9306, 9978), a link waiting for a parent or tag that
// went, which met an edit of the same instant as the nothing it shows rather than what it names
// (15953, 22132), a partner's comment that came to one device before the user's delete of its task
// and to another after it (15733, 18684), and a task the partner's device kept out while the list it
// is filed into was away there, which the devices that sent the list again did not hold (11646,
// 17460, 21585, 22230, 26116), or shown there by an earlier change though a later one took it out
// of sight (9695).
constexpr quint32 seedsThatFoundFaultsWithListDeletes[] { 910,   1407,  2111,  3786,  4549,  4765,  6711,
                                                          7723,  9306,  9695,  9978,  11646, 15733, 15953,
                                                          17460, 18684, 21585, 22132, 22230, 26116 };

// And since, with every kind of step: a partner's task read only through a list whose owner's
// delete, older than the share that brought the list back, reached the partner last and left the
// task there in no list (764), and a subtask's link waiting for a deleted parent that an older
// writer named again later, which kept the time of its first edit and lost to an edit made between
// the two (3856), an edit of a habit pulled from an installation whose clock was ahead, sent at
// the time of the value it replaced and outranked by it there (15438), and a partner's task that an
// older copy took away while its list, brought back by a copy from before its owner's delete, looked
// unshared there, and that nothing sent again once the list's newer share came (13382).
constexpr quint32 seedsThatFoundFaultsWithEveryStep[] { 764, 3856, 15438, 13382 };

// And since, with the checker that also fails on a record back after its owner's delete, a
// partner holding what is not shared with them and more than one change kept aside for a record:
// a partner's edit made after the owner's delete that brought her task back (873, 1662), or that
// another of her installations sent again as her own edit (1075), an older writer's push that left
// the partner without a shared task (31790), one that set a task done and left out when, which
// each installation kept as it had it (47952), and one stored while the task's list was not shared
// yet, which the partner then read from an installation that lacked it (22892, 28514, 28752).
// Also 1407 without habits, above: the partner's device brought back the owner's deleted task
// from a copy of hers kept aside there, which had lost what it named as the partner's own edits.
// Since: the partner's device took a share of the owner's list that an unshare of the same
// instant, in the same pull, overruled (3432, 9725), and a restore that moved only when a task was
// last edited, after an older writer's push had moved it, brought back a task deleted meanwhile
// (8559, 10973), and one that moved only when a task was completed or put in the trash, which
// each read as the user's edit of that date made now and brought back a task deleted meanwhile
// (79130), and a tagging made before a delete, sent after an edit elsewhere had brought the task
// back, which the installations that held that edit took (76541). Since: the owner's share of her
// list made before her delete of it and sent after it, which her devices dropped while the
// partner's device, pulling both with her later rename in one batch, let it share the list (201578).
// Since: a link refused as the oldest of a loop, after which an older parent of the same task in the
// same pull took its place, so that the drop went out carrying that parent (501625).
constexpr quint32 seedsThatFoundFaultsWithTheStricterChecker[] {
    873, 1075, 1662, 22892, 28514, 28752, 31790, 47952, 3432, 9725, 8559, 10973, 79130, 76541, 201578, 501625
};
// At 600 steps. Seeds 1-100 of 600 steps run anyway, among them, since they pass, a partner's
// completion that another of the owner's installations kept against an older copy of hers as her
// own edit, which outranked her delete (86), a partner's comment the owner deleted with her
// task, which the checker wanted back on their later edit (23), and a partner's edit the server
// passed on that the installation which had unshared their list kept out, as the row of its
// unshare had taken in another change of the list and no longer counted as its own edit (11, 12).
// And beyond them, with the checker that also counts an edit of the owner's after her delete that
// a later edit of its field by the partner replaced, as one that brought her task back (371, 485).
// Since: what waited with a parent link named an edit of the task's list it did not carry, which
// took the task out of its list once the list came back (691). Since: the owner's edit after her
// delete, of a field a partner's newer edit held, which left no field time, so that the partner's
// device took her delete (936). Since: a restore that moved only when a task was completed, as
// at 79130 below (1605); and beside it two seeds that a rule dating such a date at the edit it
// follows broke (132, 232).
// Since: a partner's edit that one of the owner's installations kept out, as the task waited for
// its list, which an earlier change of the same pull had brought back shared (1915). Since: the
// owner's filing of her task into a list made before her delete of it and sent after it, which the
// partner's device kept aside for the list, joined to her later edit that brought the task back in
// no list, and took with the list when it was shared again (100179). Since: the owner's unshare of
// her list, taken by her later delete and sent after her edit had brought the list back shared,
// which the demo cloud still counted, so that it kept from her devices the partner's edits of the
// tasks in it that their device kept (400009). Since: an older writer's change that named only the
// id of the owner's task, in the partner's pull that unshared its list, which dated the task's
// going there after her every edit, so that her task sent again once the list was shared again
// stayed away (510069).
constexpr quint32 longSeedsThatFoundFaults[] { 115, 371, 485,  617,    691,    936,   1605,
                                               132, 232, 1915, 100179, 400009, 510069 };
// With clocks a year apart. An installation whose clock read a year ahead at its last pull took
// what it sent after its clock came back for what the server held before that pull, and kept out
// a partner's edit the server had passed on while the list was shared (613, 3103, 3279, 3759). Since:
// the owner's edit after her delete that left no field time, as at 936 above (2001). Since: a parent
// link that won a tie of one millisecond and waited for its parent, taken as replaced by the link it
// beat, which kept the same time, so that the installation sent the task with no parent (1584),
// and an older writer's change that named only the id of the owner's task, which the partner's
// device took, with their pin put back into it, for her edit, newer than her delete (1602). Since:
// an installation a year ahead that held its own edit at its clock's time, while every other one
// read it bounded by the server's time, so that the record went round for ever (6334, 11472,
// 12531, 14928, 18477, 19061, 19297), which also lost a due date (8667) and left the partner
// holding what was no longer shared with them (15679). Since: a partner's comment that came before
// its task in one pull, sent again as the user's though it had gone from nowhere here, which
// brought it back, as the user's own, where her delete had taken it (21146); a task whose list
// two edits of one millisecond set apart, which the demo cloud weighed by the order it stored them
// and the devices by their values, so that it passed on the partner's edits the devices kept out
// (25930); the partner's edits, sent just before their installation pulled the owner's delete of
// her task and her edit that brought it back, which it took for edits her delete had dropped while
// her installations took them (9053); and the owner's edit made before her delete, sent late,
// which the partner's installation took over her newer edit that had brought the task back, as it
// held her delete as no longer taking anything (100637). Since: the partner left holding tasks and
// a list the owner no longer shared with them (201186, 200122); a subtask's parent that one device
// dropped to break a loop, dated when the dropped link was, which the link outranks at a tie, so
// that the others kept it (400338).
constexpr quint32 seedsThatFoundFaultsWithClocksAYearApart[] { 613,   3103,   3279,   3759,   2001,  1584,
                                                               1602,  6334,   11472,  12531,  14928, 18477,
                                                               19061, 19297,  8667,   15679,  21146, 25930,
                                                               9053,  100637, 201186, 200122, 400338 };

// At 600 steps with clocks a year apart: two installations that tagged a task at the same
// millisecond, which weighed the two taggings as each store ordered its tags and kept different
// ones (600219); two of the owner's installations that unshared and shared a list at the same
// millisecond, whose share the partner's installation took in a later pull than the unshare it
// had kept out without a trace (600127).
constexpr quint32 longSeedsThatFoundFaultsWithClocksAYearApart[] { 600219, 600127 };

constexpr int shortRun = 150;
constexpr int longRun = 600;
// Clocks up to a year apart either way.
constexpr qint64 aYear = 365LL * 24 * 3600 * 1000;
constexpr qint64 twoSeconds = 2000;

using Steps = FieldMergeSimulation::Steps;

struct FieldMergeRun {
    quint32 seed;
    Steps steps = Steps::HabitsWritersAndRestores;
    int length = shortRun;
    qint64 clockSpread = twoSeconds;
};

// What a run's name and printout add to its seed.
std::string runSuffix(const FieldMergeRun &run)
{
    std::string suffix;
    switch (run.steps) {
    case Steps::TasksListsAndTags:
        suffix = "_withoutListDeletes";
        break;
    case Steps::ListAndTagDeletes:
        suffix = "_withoutHabits";
        break;
    case Steps::HabitsWritersAndRestores:
        break;
    }
    if (run.length != shortRun)
        suffix += "_" + std::to_string(run.length) + "Steps";
    if (run.clockSpread != twoSeconds)
        suffix += "_clocksAYearApart";
    return suffix;
}

void PrintTo(const FieldMergeRun &run, std::ostream *out)
{
    *out << "seed " << run.seed << runSuffix(run);
}

// Seeds 1-300 of 150 steps, 1-100 of 600 steps, 1-100 with clocks a year apart and those above,
// or the range "first-last" that QUORVALE_FIELD_MERGE_SEEDS names (of as many steps as
// QUORVALE_FIELD_MERGE_STEPS names, with clocks a year apart where QUORVALE_FIELD_MERGE_CLOCKS is
// "year"), to hunt a fault over more seeds than make test runs. QUORVALE_FIELD_MERGE_TRACE prints
// a run step by step (tests/support/fieldmergetrace.cpp says how).
std::vector<FieldMergeRun> fieldMergeRuns()
{
    std::vector<FieldMergeRun> runs;
    const auto range = [&runs](quint32 first, quint32 last, int length, qint64 clockSpread) {
        for (quint32 seed = first; seed <= last; ++seed)
            runs.push_back({ seed, Steps::HabitsWritersAndRestores, length, clockSpread });
    };
    const QStringList named = qEnvironmentVariable("QUORVALE_FIELD_MERGE_SEEDS").split(u'-');
    bool firstRead = false;
    bool lastRead = false;
    const quint32 first = named.size() == 2 ? named.at(0).toUInt(&firstRead) : 0;
    const quint32 last = named.size() == 2 ? named.at(1).toUInt(&lastRead) : 0;
    if (firstRead && lastRead && first <= last) {
        const int length = qEnvironmentVariableIntValue("QUORVALE_FIELD_MERGE_STEPS");
        const bool yearApart = qEnvironmentVariable("QUORVALE_FIELD_MERGE_CLOCKS") == u"year";
        range(first, last, length > 0 ? length : shortRun, yearApart ? aYear : twoSeconds);
        return runs;
    }
    range(1, 300, shortRun, twoSeconds);
    range(1, 100, longRun, twoSeconds);
    range(1, 100, shortRun, aYear);
    for (const quint32 seed : seedsThatFoundFaultsWithTheStricterChecker)
        runs.push_back({ seed });
    for (const quint32 seed : longSeedsThatFoundFaults)
        runs.push_back({ seed, Steps::HabitsWritersAndRestores, longRun });
    for (const quint32 seed : seedsThatFoundFaultsWithClocksAYearApart)
        runs.push_back({ seed, Steps::HabitsWritersAndRestores, shortRun, aYear });
    for (const quint32 seed : longSeedsThatFoundFaultsWithClocksAYearApart)
        runs.push_back({ seed, Steps::HabitsWritersAndRestores, longRun, aYear });
    for (const quint32 seed : seedsThatFoundFaultsWithEveryStep)
        runs.push_back({ seed });
    for (const quint32 seed : seedsThatFoundFaultsWithListDeletes)
        runs.push_back({ seed, Steps::ListAndTagDeletes });
    for (const quint32 seed : seedsThatFoundFaults)
        runs.push_back({ seed, Steps::TasksListsAndTags });
    return runs;
}
} // namespace

// Three installations of one account edit, go offline and sync in an order each seed decides;
// once they have synced until nothing moves, their stores hold the same records.
class SyncConvergenceTest : public ::testing::TestWithParam<quint32> { };

TEST_P(SyncConvergenceTest, InstallationsSharingADemoCloudConverge)
{
    SyncSimulation simulation(GetParam());
    simulation.run(150);
    simulation.settle();
    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, SyncConvergenceTest,
                         ::testing::Values(1u, 6u, 7u, 21u, 42u, 46u, 74u, 1234u, 99991u));

// Three installations of one account and a partner edit single fields, tag, comment, share and
// unshare, put tasks under each other apart, delete tasks, lists and tags, keep habits, restore
// backups, an older release's writer sends tasks without field times or some members, the partner
// trashes and deletes what is shared with them, sometimes at the same millisecond, in an order each
// seed decides: they
// converge, every field of every record the account holds ends at its newest edit but where a
// named rule says otherwise, and the partner reads what is shared as the account does, but for
// what they removed from their devices. The benchmark program runs the same over many more seeds.
class FieldMergePropertyTest : public ::testing::TestWithParam<FieldMergeRun> { };

TEST_P(FieldMergePropertyTest, EveryFieldEndsAtItsNewestEditEverywhere)
{
    const FieldMergeRun &run = GetParam();
    FieldMergeSimulation simulation(run.seed, std::make_unique<DemoCloudFolder>(), run.steps, run.clockSpread);
    simulation.run(run.length);
    simulation.settle();
    const QStringList faults = simulation.faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Named by seed, so a failure names the seed to run again.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, FieldMergePropertyTest, ::testing::ValuesIn(fieldMergeRuns()),
                         [](const ::testing::TestParamInfo<FieldMergeRun> &run) {
                             return std::to_string(run.param.seed) + runSuffix(run.param);
                         });

// Installations of one simulated cloud, edited step by step.
class SimulatedInstallationsTest : public ::testing::Test {
protected:
    explicit SimulatedInstallationsTest(std::unique_ptr<SimulatedCloud> cloud = std::make_unique<DemoCloudFolder>(),
                                        int installations = 3, int partnerInstallations = 0)
        : m_simulation(1, std::move(cloud), installations, partnerInstallations)
    {
    }

    template<typename T> [[nodiscard]] T *find(int installation, const QUuid &id) const
    {
        return m_simulation.store(installation).find<T>(id);
    }
    // Saves the installation's edits and lets its recorder queue them, a minute after the last.
    void commit(int installation)
    {
        ASSERT_TRUE(m_simulation.store(installation).save().isOk());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_simulation.clock().advance(60);
    }

    SyncSimulation m_simulation;
};

// Scripted cases on the same three installations, each a way the random runs once diverged.
class SyncScenarioTest : public SimulatedInstallationsTest {
protected:
    static constexpr int everyone = 3;

    void expectConverged()
    {
        m_simulation.settle();
        const QStringList differences = m_simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }
};

TEST_F(SyncScenarioTest, ARenameWinsOverALaterMoveIntoTheListMadeBeforeTheRenameArrived)
{
    const QUuid listID = m_simulation.store(0).insert(new TaskList(u"Errands"_s))->id();
    commit(0);
    auto *stamps = new TaskItem(u"stamps"_s);
    stamps->setModifiedAt(m_simulation.clock().now());
    const QUuid taskID = m_simulation.store(1).insert(stamps)->id();
    commit(1);
    m_simulation.settle();

    find<TaskList>(0, listID)->setName(u"Saturday errands"_s);
    commit(0);
    m_simulation.pass(0);
    TaskItem *moved = find<TaskItem>(1, taskID);
    moved->setList(find<TaskList>(1, listID));
    moved->setModifiedAt(m_simulation.clock().now());
    commit(1);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        EXPECT_EQ(find<TaskList>(installation, listID)->name(), u"Saturday errands"_s);
        EXPECT_EQ(find<TaskItem>(installation, taskID)->list(), find<TaskList>(installation, listID));
    }
}

// One installation deletes a task with its subtask and comment; meanwhile another edits the
// comment and subtask and a third the task, so all three survive. The deleting installation
// gets the comment and subtask before the task comes back, the second gets the task back after
// it let go of them: both must join them to the task again, as the third has them.
TEST_F(SyncScenarioTest, ASubtaskAndCommentRejoinTheirTaskWhenANewerEditBringsItBack)
{
    auto *chores = new TaskItem(u"chores"_s);
    m_simulation.store(0).insert(chores);
    auto *dishes = new TaskItem(u"dishes"_s);
    m_simulation.store(0).insert(dishes);
    dishes->setParentTask(chores);
    auto *note = m_simulation.store(0).insert(new TaskComment(u"use the gloves"_s, std::nullopt, chores));
    const QUuid taskID = chores->id();
    const QUuid subtaskID = dishes->id();
    const QUuid commentID = note->id();
    commit(0);
    m_simulation.settle();

    m_simulation.store(1).remove(find<TaskItem>(1, taskID));
    commit(1);
    find<TaskItem>(2, subtaskID)->setTitle(u"dishes and pans"_s);
    find<TaskComment>(2, commentID)->setText(u"use the yellow gloves"_s);
    commit(2);
    find<TaskItem>(0, taskID)->setTitle(u"Sunday chores"_s);
    commit(0);
    m_simulation.pass(1);
    m_simulation.pass(2);
    m_simulation.pass(1);
    m_simulation.pass(0);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        const TaskItem *task = find<TaskItem>(installation, taskID);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->title(), u"Sunday chores"_s);
        EXPECT_EQ(find<TaskItem>(installation, subtaskID)->parentTask(), task);
        EXPECT_EQ(find<TaskComment>(installation, commentID)->task(), task);
    }
}

// One installation puts a task under another while a second installation, later, puts the other
// under the first. Each would refuse the parent that closes a loop and keep its own; instead the
// newer link wins everywhere, whichever installation syncs first, and completing either task ends.
TEST_F(SyncScenarioTest, TwoTasksPutUnderEachOtherOnTwoInstallationsEndAsOneTreeWithTheNewerLink)
{
    const struct {
        const char *name;
        int earlier;
        int later;
        QList<int> passes;
    } cases[] = {
        { "the earlier syncs first", 0, 1, { 0, 1, 0 } },
        { "the later syncs first", 0, 1, { 1, 0, 1 } },
        { "the other installation is later", 1, 0, { 0, 1, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SyncSimulation simulation { 1 };
        ModelContext &first = simulation.store(0);
        const QUuid packID = first.insert(new TaskItem(u"pack"_s))->id();
        const QUuid travelID = first.insert(new TaskItem(u"travel"_s))->id();
        const auto commitOn = [&simulation](int installation) {
            ASSERT_TRUE(simulation.store(installation).save().isOk());
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            simulation.clock().advance(60);
        };
        const auto task = [&simulation](int installation, const QUuid &id) {
            return simulation.store(installation).find<TaskItem>(id);
        };
        commitOn(0);
        simulation.settle();

        task(c.earlier, packID)->setParentTask(task(c.earlier, travelID));
        commitOn(c.earlier);
        task(c.later, travelID)->setParentTask(task(c.later, packID));
        commitOn(c.later);
        for (const int installation : c.passes)
            simulation.pass(installation);
        simulation.settle();

        const QStringList differences = simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        for (int installation = 0; installation < everyone; ++installation) {
            SCOPED_TRACE(installation);
            TaskItem *pack = task(installation, packID);
            TaskItem *travel = task(installation, travelID);
            EXPECT_EQ(travel->parentTask(), pack);
            EXPECT_EQ(pack->parentTask(), nullptr);
            TaskService::complete(*pack, simulation.store(installation));
            EXPECT_TRUE(pack->isCompleted());
            EXPECT_TRUE(travel->isCompleted());
        }
    }
}

// Three installations meet a parent loop in the order Y, X, Z. X drops its older link and sends
// that as an edit made when the link that won was, so the rename Z made later still wins
// everywhere instead of losing to the title X sent with the drop.
TEST_F(SyncScenarioTest, BreakingAParentLoopKeepsALaterRenameMadeElsewhere)
{
    constexpr int x = 0;
    constexpr int y = 1;
    constexpr int z = 2;
    const QUuid packID = m_simulation.store(x).insert(new TaskItem(u"pack"_s))->id();
    const QUuid travelID = m_simulation.store(x).insert(new TaskItem(u"travel"_s))->id();
    commit(x);
    m_simulation.settle();

    find<TaskItem>(x, packID)->setParentTask(find<TaskItem>(x, travelID));
    commit(x);
    find<TaskItem>(y, travelID)->setParentTask(find<TaskItem>(y, packID));
    commit(y);
    TaskItem *renamed = find<TaskItem>(z, packID);
    renamed->setTitle(u"pack the bags"_s);
    renamed->setModifiedAt(m_simulation.clock().now());
    commit(z);
    m_simulation.pass(y);
    m_simulation.pass(x);
    m_simulation.pass(z);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        const TaskItem *pack = find<TaskItem>(installation, packID);
        EXPECT_EQ(pack->title(), u"pack the bags"_s);
        EXPECT_EQ(pack->parentTask(), nullptr);
        EXPECT_EQ(find<TaskItem>(installation, travelID)->parentTask(), pack);
    }
}

// One installation, its clock seconds behind another's, edits what it pulled from that one. Each
// edit came after the value it replaced, so it wins everywhere, though its clock reads earlier and
// the replaced value outranks it at the same instant.
TEST_F(SyncScenarioTest, AnEditOfAValueFromAClockAheadWinsEverywhere)
{
    constexpr int ahead = 1;
    constexpr int behind = 0;
    const QDateTime start = m_simulation.clock().now();
    m_simulation.clock().set(start.addSecs(5));
    ModelContext &made = m_simulation.store(ahead);
    auto *plants = made.insert(new TaskItem(u"water the plants"_s));
    const QUuid taskID = plants->id();
    const QUuid listID = made.insert(new TaskList(u"Weekend"_s))->id();
    const QUuid tagID = made.insert(new Tag(u"garden"_s))->id();
    const QUuid commentID = made.insert(new TaskComment(u"the ferns too"_s, std::nullopt, plants))->id();
    const QUuid habitID = made.insert(new Habit(u"Stretch"_s))->id();
    commit(ahead);
    m_simulation.pass(ahead);
    m_simulation.clock().set(start);
    m_simulation.pass(behind);

    find<TaskItem>(behind, taskID)->setTitle(u"feed the plants"_s);
    find<TaskList>(behind, listID)->setName(u"Saturday"_s);
    find<Tag>(behind, tagID)->setName(u"flowers"_s);
    find<TaskComment>(behind, commentID)->setText(u"and the cacti"_s);
    find<Habit>(behind, habitID)->setWeeklyGoalDays(3);
    commit(behind);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        EXPECT_EQ(find<TaskItem>(installation, taskID)->title(), u"feed the plants"_s);
        EXPECT_EQ(find<TaskList>(installation, listID)->name(), u"Saturday"_s);
        EXPECT_EQ(find<Tag>(installation, tagID)->name(), u"flowers"_s);
        EXPECT_EQ(find<TaskComment>(installation, commentID)->text(), u"and the cacti"_s);
        EXPECT_EQ(find<Habit>(installation, habitID)->weeklyGoalDays(), 3);
    }
}

// One installation, its clock seconds to a year behind another's, deletes a task it pulled from
// that one after its edit. The delete came after the edit, so it holds everywhere, though its
// clock reads earlier.
TEST_F(SyncScenarioTest, ADeleteOfAValueFromAClockAheadHoldsEverywhere)
{
    constexpr int ahead = 0;
    constexpr int behind = 1;
    for (const qint64 skewSecs : { qint64(5), qint64(24 * 3600), qint64(400) * 24 * 3600 }) {
        SCOPED_TRACE(skewSecs);
        SyncSimulation simulation { 1 };
        const QDateTime start = simulation.clock().now();
        const auto commitOn = [&simulation](int installation) {
            ASSERT_TRUE(simulation.store(installation).save().isOk());
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        const QUuid taskID = simulation.store(behind).insert(new TaskItem(u"T2"_s))->id();
        commitOn(behind);
        simulation.settle();

        simulation.clock().set(start.addSecs(skewSecs + 60));
        TaskItem *edited = simulation.store(ahead).find<TaskItem>(taskID);
        edited->setTitle(u"T2 with a new title"_s);
        edited->setModifiedAt(simulation.clock().now());
        commitOn(ahead);
        simulation.pass(ahead);
        simulation.clock().set(start.addSecs(120));
        simulation.pass(behind);
        ASSERT_EQ(simulation.store(behind).find<TaskItem>(taskID)->title(), u"T2 with a new title"_s);
        simulation.store(behind).remove(simulation.store(behind).find<TaskItem>(taskID));
        commitOn(behind);
        simulation.pass(behind);
        simulation.settle();

        const QStringList differences = simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        for (int installation = 0; installation < everyone; ++installation) {
            SCOPED_TRACE(installation);
            EXPECT_EQ(simulation.store(installation).find<TaskItem>(taskID), nullptr);
        }
    }
}

// One installation, its clock a year ahead, retitles a task; the server stores the change at its
// own time. Every installation, that one included, dates the edit no later than a day after the
// newest server time its device had seen: a retitle made two days later elsewhere, after seeing
// it, wins everywhere and nothing goes round, while an offline edit made minutes after it, which
// it outranks, is listed as lost on the installation that made it.
TEST_F(SyncScenarioTest, AnEditFromAClockAYearAheadCountsNoLaterThanADayAfterTheServerTimeItsDeviceSaw)
{
    constexpr int ahead = 0;
    constexpr int later = 1;
    constexpr int offline = 2;
    const QDateTime start = m_simulation.clock().now();
    const QUuid taskID = m_simulation.store(later).insert(new TaskItem(u"T2"_s))->id();
    commit(later);
    m_simulation.settle();
    m_simulation.setOnline(offline, false);

    m_simulation.clock().set(start.addDays(365));
    find<TaskItem>(ahead, taskID)->setTitle(u"from the clock ahead"_s);
    commit(ahead);
    m_simulation.clock().set(start.addSecs(120));
    m_simulation.pass(ahead);
    m_simulation.clock().set(start.addSecs(180));
    find<TaskItem>(offline, taskID)->setNotes(u"made offline"_s);
    find<TaskItem>(offline, taskID)->setTitle(u"made offline"_s);
    commit(offline);
    m_simulation.setOnline(offline, true);
    m_simulation.pass(offline);

    m_simulation.clock().set(start.addDays(2));
    m_simulation.pass(later);
    ASSERT_EQ(find<TaskItem>(later, taskID)->title(), u"from the clock ahead"_s);
    find<TaskItem>(later, taskID)->setTitle(u"two days later"_s);
    commit(later);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        EXPECT_EQ(find<TaskItem>(installation, taskID)->title(), u"two days later"_s);
        EXPECT_EQ(find<TaskItem>(installation, taskID)->notes(), u"made offline"_s);
        EXPECT_FALSE(m_simulation.hasWaiting(installation));
    }
    const auto lost = [this](int installation) {
        QStringList resolutions;
        for (const SyncConflict *conflict : storedRecords<SyncConflict>(m_simulation.store(installation)))
            resolutions.append(conflict->resolution());
        return resolutions;
    };
    EXPECT_EQ(lost(offline), QStringList { u"remoteWon"_s });
    EXPECT_TRUE(lost(later).isEmpty());
}

// One installation deletes a task while another, offline, had edited its notes before that; a
// third, offline too, retitles it after the delete, which brings it back. The delete took the
// notes edit, which reaches the others only after the task is back: it loses on every
// installation, the one that kept the task by its newer edit included.
TEST_F(SyncScenarioTest, AnEditMadeBeforeADeleteThatArrivesOnceTheTaskIsBackStaysTaken)
{
    constexpr int deleting = 0;
    constexpr int retitling = 1;
    constexpr int stale = 2;
    auto *task = m_simulation.store(deleting).insert(new TaskItem(u"Fix sink"_s));
    task->setNotes(u"washer"_s);
    const QUuid taskID = task->id();
    commit(deleting);
    m_simulation.settle();
    m_simulation.setOnline(retitling, false);
    m_simulation.setOnline(stale, false);

    find<TaskItem>(stale, taskID)->setNotes(u"made before the delete"_s);
    commit(stale);
    m_simulation.store(deleting).remove(find<TaskItem>(deleting, taskID));
    commit(deleting);
    m_simulation.pass(deleting);
    find<TaskItem>(retitling, taskID)->setTitle(u"Fix sink after all"_s);
    commit(retitling);
    m_simulation.setOnline(retitling, true);
    m_simulation.pass(retitling);
    m_simulation.pass(deleting);
    m_simulation.setOnline(stale, true);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        const TaskItem *back = find<TaskItem>(installation, taskID);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->title(), u"Fix sink after all"_s);
        EXPECT_EQ(back->notes(), u"washer"_s);
    }
}

// A writer of an older release tags a task, without field times, with a tag one installation had
// deleted; another brings the tag back by renaming it later. The tagging waited for the tag on
// the installation that deleted it, as an edit of that time, and holds once the tag is back.
TEST_F(SyncScenarioTest, AnOlderWritersTaggingWaitsForATagDeletedHereThatComesBack)
{
    const QUuid tagID = m_simulation.store(0).insert(new Tag(u"errands"_s))->id();
    const QUuid taskID = m_simulation.store(0).insert(new TaskItem(u"stamps"_s))->id();
    commit(0);
    m_simulation.settle();

    m_simulation.store(0).remove(find<Tag>(0, tagID));
    commit(0);
    m_simulation.pass(0);
    QJsonObject tagged = RecordCopy::from(*find<TaskItem>(1, taskID)).toJson();
    tagged.insert(u"tagIDs"_s, QJsonArray { UuidText::format(tagID) });
    tagged.insert(u"modifiedAt"_s, SyncJson::formatDate(m_simulation.clock().now()));
    m_simulation.pushAsOtherWriter(QUuid::createUuid(), tagged, m_simulation.clock().now());
    m_simulation.clock().advance(60);
    m_simulation.pass(0);
    find<Tag>(1, tagID)->setName(u"errands in town"_s);
    commit(1);

    expectConverged();
    for (int installation = 0; installation < everyone; ++installation) {
        SCOPED_TRACE(installation);
        const Tag *tag = find<Tag>(installation, tagID);
        ASSERT_TRUE(tag);
        EXPECT_EQ(find<TaskItem>(installation, taskID)->tags(), QList<Tag *> { find<Tag>(installation, tagID) });
    }
}

// The owner's installation and two of a partner's on one demo cloud, for what the partner removes
// or leaves and what the owner deletes.
class PartnerRemovalTest : public SimulatedInstallationsTest {
protected:
    static constexpr int owner = 0;
    static constexpr int partnersFirst = 1;
    static constexpr int partnersSecond = 2;

    PartnerRemovalTest()
        : SimulatedInstallationsTest(std::make_unique<DemoCloudFolder>(), 1, 2)
    {
    }
    QUuid addTask(const QString &title, TaskList *list)
    {
        auto *task = m_simulation.store(owner).insert(new TaskItem(title));
        task->setModifiedAt(m_simulation.clock().now());
        task->setList(list);
        return task->id();
    }
    // The owner's shared list "Household" with "Fix sink" in it, on every device.
    std::pair<TaskList *, QUuid> sharedSinkOnEveryDevice()
    {
        auto *household = m_simulation.store(owner).insert(new TaskList(u"Household"_s));
        household->setIsShared(true);
        const QUuid sinkID = addTask(u"Fix sink"_s, household);
        commit(owner);
        m_simulation.settle();
        return { household, sinkID };
    }
    void rename(int installation, const QUuid &taskID, const QString &title)
    {
        TaskItem *task = find<TaskItem>(installation, taskID);
        task->setTitle(title);
        task->setModifiedAt(m_simulation.clock().now());
        commit(installation);
    }

    MemoryUserDefaults m_defaults;
    SettingsStore m_settings { m_defaults };
    AppState m_state { m_settings };
};

TEST_F(PartnerRemovalTest, WhatThePartnerRemovesOrLeavesStaysOffAllTheirDevicesWhenTheOwnerEditsItAgain)
{
    auto *household = m_simulation.store(owner).insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    const QUuid listID = household->id();
    const QUuid sinkID = addTask(u"Fix sink"_s, household);
    const QUuid gutterID = addTask(u"Clean gutter"_s, household);
    commit(owner);
    m_simulation.settle();
    ASSERT_TRUE(find<TaskItem>(partnersSecond, sinkID));

    // Removed on the partner's first device while the owner renames it, and the rename reaches
    // their second device before the removal does.
    TaskActions::moveToTrash(*find<TaskItem>(partnersFirst, sinkID), m_simulation.store(partnersFirst));
    commit(partnersFirst);
    rename(owner, sinkID, u"Fix the kitchen sink"_s);
    m_simulation.pass(owner);
    m_simulation.pass(partnersSecond);
    ASSERT_EQ(find<TaskItem>(partnersSecond, sinkID)->title(), u"Fix the kitchen sink"_s);
    m_simulation.settle();
    rename(owner, sinkID, u"Fix the sink today"_s);
    m_simulation.settle();
    for (const int device : { partnersFirst, partnersSecond }) {
        SCOPED_TRACE(device);
        EXPECT_EQ(find<TaskItem>(device, sinkID), nullptr);
        EXPECT_TRUE(find<TaskItem>(device, gutterID));
    }
    ASSERT_TRUE(find<TaskItem>(owner, sinkID));
    EXPECT_EQ(find<TaskItem>(owner, sinkID)->title(), u"Fix the sink today"_s);
    EXPECT_FALSE(find<TaskItem>(owner, sinkID)->isInTrash());

    // Left on the second device; the owner renames the list, edits its task and adds another.
    SidebarOperations::leaveList(*find<TaskList>(partnersSecond, listID), m_state, m_simulation.store(partnersSecond));
    commit(partnersSecond);
    m_simulation.settle();
    household->setName(u"Home"_s);
    rename(owner, gutterID, u"Clean the gutter"_s);
    const QUuid mopID = addTask(u"Mop the floor"_s, household);
    commit(owner);
    m_simulation.settle();
    for (const int device : { partnersFirst, partnersSecond }) {
        SCOPED_TRACE(device);
        EXPECT_EQ(find<TaskList>(device, listID), nullptr);
        EXPECT_EQ(find<TaskItem>(device, gutterID), nullptr);
        EXPECT_EQ(find<TaskItem>(device, mopID), nullptr);
    }
    EXPECT_EQ(household->name(), u"Home"_s);
    // Nobody else is in it now: it is shared with nobody.
    EXPECT_FALSE(household->isShared());
    EXPECT_TRUE(find<TaskItem>(owner, mopID));
    const QStringList differences = m_simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

// The partner's device edits the task offline after the owner deleted it: the servers pass the edit
// to none of her devices, and her delete takes it from theirs.
TEST_F(PartnerRemovalTest, APartnersEditOfWhatTheOwnerDeletedNeitherBringsItBackNorKeepsItWithThem)
{
    const auto [household, sinkID] = sharedSinkOnEveryDevice();

    // The partner's first device edits the task offline, after the owner deleted it.
    m_simulation.setOnline(partnersFirst, false);
    m_simulation.store(owner).remove(find<TaskItem>(owner, sinkID));
    commit(owner);
    m_simulation.pass(owner);
    rename(partnersFirst, sinkID, u"Fix sink, washer bought"_s);
    m_simulation.settle();
    m_simulation.settle();
    for (int installation = 0; installation < m_simulation.installationCount(); ++installation) {
        SCOPED_TRACE(installation);
        EXPECT_EQ(find<TaskItem>(installation, sinkID), nullptr);
        // Only the device whose edit her delete took away knows it, and says so once.
        const QList<ActivityEvent *> feed = storedRecords<ActivityEvent>(m_simulation.store(installation));
        EXPECT_EQ(std::count_if(feed.cbegin(), feed.cend(),
                                [id = sinkID](const ActivityEvent *event) {
                                    return event->entityID() == id
                                        && event->detail() == u"deleted it; your later edit of it was dropped"_s;
                                }),
                  installation == partnersFirst ? 1 : 0);
    }
}

// The owner shares one task of a list she keeps to herself. The partner's copy holds no list, and
// their rename says nothing of one: on her devices the task stays where it is, with no feed line
// about a move and nothing to send again.
TEST_F(PartnerRemovalTest, APartnersEditOfATaskInAListTheyDoNotSeeMovesItNowhere)
{
    auto *errands = m_simulation.store(owner).insert(new TaskList(u"Errands"_s));
    const QUuid sinkID = addTask(u"Fix sink"_s, errands);
    find<TaskItem>(owner, sinkID)->setIsShared(true);
    commit(owner);
    m_simulation.settle();
    ASSERT_TRUE(find<TaskItem>(partnersFirst, sinkID));
    ASSERT_EQ(find<TaskItem>(partnersFirst, sinkID)->list(), nullptr);

    rename(partnersFirst, sinkID, u"Fix the sink"_s);
    m_simulation.pass(partnersFirst);
    m_simulation.pass(owner);
    EXPECT_FALSE(m_simulation.hasWaiting(owner));
    m_simulation.settle();

    const TaskItem *sink = find<TaskItem>(owner, sinkID);
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->title(), u"Fix the sink"_s);
    EXPECT_EQ(sink->list(), errands);
    for (const ActivityEvent *event : storedRecords<ActivityEvent>(m_simulation.store(owner)))
        EXPECT_NE(event->action(), ActivityLogger::Action::kept) << event->detail().toStdString();
}

// A writer of an older release sends the owner's shared task renamed, without its list: the task
// stays in its shared list, so the partner keeps reading it and takes the rename.
TEST_F(PartnerRemovalTest, AnOlderWritersEditThatLacksTheListReachesThePartner)
{
    const auto [household, sinkID] = sharedSinkOnEveryDevice();
    ASSERT_TRUE(find<TaskItem>(partnersFirst, sinkID));

    QJsonObject renamed = RecordCopy::from(*find<TaskItem>(owner, sinkID)).toJson();
    for (const QString &member : { u"listID"_s, u"listName"_s })
        renamed.remove(member);
    renamed.insert(u"title"_s, u"Fix the sink"_s);
    m_simulation.pushAsOtherWriter(QUuid::createUuid(), renamed, m_simulation.clock().now());
    m_simulation.settle();

    for (int installation = 0; installation < m_simulation.installationCount(); ++installation) {
        SCOPED_TRACE(installation);
        const TaskItem *sink = find<TaskItem>(installation, sinkID);
        ASSERT_TRUE(sink);
        EXPECT_EQ(sink->title(), u"Fix the sink"_s);
        EXPECT_EQ(sink->list(), find<TaskList>(installation, household->id()));
    }
}

// The owner moves her shared task into a list she keeps to herself while an older writer of hers
// sends it, at the same millisecond, still in the shared list, stored after her move; the
// partner, offline, renames the task meanwhile. Her devices keep the private list, which wins the
// tie, and the server weighs the two alike: it passes the rename on to none of her devices.
TEST_F(PartnerRemovalTest, ATieOfTwoListsIsWeighedByTheServerAsByTheOwnersDevices)
{
    auto *household = new TaskList(u"Household"_s);
    household->setId(QUuid::fromString(u"10000000-0000-4000-8000-000000000000"_s));
    household->setIsShared(true);
    m_simulation.store(owner).insert(household);
    auto *errands = new TaskList(u"Errands"_s);
    errands->setId(QUuid::fromString(u"F0000000-0000-4000-8000-000000000000"_s));
    m_simulation.store(owner).insert(errands);
    const QUuid sinkID = addTask(u"Fix sink"_s, household);
    commit(owner);
    m_simulation.settle();
    ASSERT_TRUE(find<TaskItem>(partnersFirst, sinkID));

    m_simulation.setOnline(partnersFirst, false);
    const QDateTime movedAt = m_simulation.clock().now();
    const QJsonObject inHousehold = RecordCopy::from(*find<TaskItem>(owner, sinkID)).toJson();
    find<TaskItem>(owner, sinkID)->setList(errands);
    commit(owner);
    m_simulation.pass(owner);
    m_simulation.pushAsOtherWriter(QUuid::createUuid(), inHousehold, movedAt);
    rename(partnersFirst, sinkID, u"Fix the sink"_s);
    m_simulation.settle();

    ASSERT_EQ(find<TaskItem>(owner, sinkID)->list(), errands);
    EXPECT_EQ(find<TaskItem>(owner, sinkID)->title(), u"Fix sink"_s);
    const QUuid account = m_simulation.cloud().account().accountID;
    for (const RemoteChange &change : m_simulation.cloud().readFromOthersBy(account)) {
        const std::optional<QJsonObject> payload =
            change.payload ? SyncJson::decodeObject(*change.payload) : std::nullopt;
        EXPECT_FALSE(change.entityID == sinkID && payload && payload->value(u"title"_s) == u"Fix the sink"_s)
            << "the server passed on the partner's rename";
    }
}

namespace {
// Saves the installation's edits and lets its recorder queue them, a minute after the last.
void commitEdits(SyncSimulation &simulation, int installation)
{
    ASSERT_TRUE(simulation.store(installation).save().isOk());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    simulation.clock().advance(60);
}

// The owner's task in her shared list, made on that installation and synced everywhere.
QUuid sharedSinkEverywhere(SyncSimulation &simulation, int owner)
{
    auto *household = simulation.store(owner).insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    auto *sink = simulation.store(owner).insert(new TaskItem(u"Fix sink"_s));
    sink->setModifiedAt(simulation.clock().now());
    sink->setList(household);
    commitEdits(simulation, owner);
    simulation.settle();
    return sink->id();
}

// Every installation ends alike, none of them holding the task.
void expectGoneEverywhere(SyncSimulation &simulation, const QUuid &taskID)
{
    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    for (int installation = 0; installation < simulation.installationCount(); ++installation) {
        SCOPED_TRACE(installation);
        EXPECT_EQ(simulation.store(installation).find<TaskItem>(taskID), nullptr);
    }
}
} // namespace

// The owner deletes her shared task on one of her two installations; her partner, before the delete
// reaches them, renames it or marks it done. Whether her other installation takes their edit before
// or after her delete, or takes it and sends the task again with their edit in it, the task stays
// deleted everywhere, and each of her installations says once that their edit was dropped.
TEST(OwnersDeleteTest, APartnersLaterEditNeitherBringsBackNorKeepsWhatTheOwnerDeleted)
{
    constexpr int deleting = 0;
    constexpr int other = 1;
    constexpr int partnersDevice = 2;
    const struct {
        const char *name;
        bool markDone;
        // Whether the other installation holds a note of hers from before the delete, unsent, so
        // that their edit, which lacks it, makes it send the task again.
        bool noteUnsentOnOther;
        QList<int> passes;
    } cases[] = {
        { "renamed, the other installation takes it before the delete", false, false, { other, deleting, other } },
        { "renamed, the other installation takes both at once", false, false, { deleting, other } },
        { "marked done, the other installation takes it before the delete", true, false, { other, deleting, other } },
        { "renamed, the other installation sends it again with their edit",
          false,
          true,
          { other, other, deleting, other } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 2, 1);
        const auto commitOn = [&simulation](int installation) { commitEdits(simulation, installation); };
        const QUuid sinkID = sharedSinkEverywhere(simulation, deleting);
        ASSERT_TRUE(simulation.store(partnersDevice).find<TaskItem>(sinkID));

        if (c.noteUnsentOnOther) {
            simulation.store(other).find<TaskItem>(sinkID)->setNotes(u"Washer size 12"_s);
            commitOn(other);
        }
        simulation.store(deleting).remove(simulation.store(deleting).find<TaskItem>(sinkID));
        commitOn(deleting);
        TaskItem *edited = simulation.store(partnersDevice).find<TaskItem>(sinkID);
        if (c.markDone)
            TaskService::complete(*edited, simulation.store(partnersDevice));
        else
            edited->setTitle(u"Fix sink, washer bought"_s);
        edited->setModifiedAt(simulation.clock().now());
        commitOn(partnersDevice);
        simulation.pass(partnersDevice);
        for (const int installation : c.passes)
            simulation.pass(installation);
        simulation.settle();

        expectGoneEverywhere(simulation, sinkID);
        for (int installation = 0; installation < simulation.installationCount(); ++installation) {
            SCOPED_TRACE(installation);
            if (simulation.isPartners(installation))
                continue;
            const QList<ActivityEvent *> feed = storedRecords<ActivityEvent>(simulation.store(installation));
            EXPECT_EQ(std::count_if(feed.cbegin(), feed.cend(),
                                    [&](const ActivityEvent *event) {
                                        return event->entityID() == sinkID
                                            && event->detail().contains(u"after you deleted it"_s);
                                    }),
                      1);
        }
    }
}

// The owner's three installations: one deletes her shared task, one sends an edit of hers made
// before the delete that lacks the partner's later completion, and the third takes the partner's
// completion before both. The completion it keeps against that older copy is still the partner's
// edit, which never outranks her delete: the task stays deleted everywhere.
TEST(OwnersDeleteTest, AnOlderCopyFromAnotherOfHerInstallationsLeavesThePartnersEditTheirs)
{
    constexpr int deleting = 0;
    constexpr int editing = 1;
    constexpr int taking = 2;
    constexpr int partnersDevice = 3;
    SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 3, 1);
    const auto commitOn = [&simulation](int installation) { commitEdits(simulation, installation); };
    const QUuid sinkID = sharedSinkEverywhere(simulation, deleting);
    ASSERT_TRUE(simulation.store(partnersDevice).find<TaskItem>(sinkID));

    simulation.store(editing).find<TaskItem>(sinkID)->setNotes(u"Washer size 12"_s);
    commitOn(editing);
    simulation.store(deleting).remove(simulation.store(deleting).find<TaskItem>(sinkID));
    commitOn(deleting);
    TaskService::complete(*simulation.store(partnersDevice).find<TaskItem>(sinkID), simulation.store(partnersDevice));
    commitOn(partnersDevice);
    for (const int installation : { partnersDevice, editing, deleting, taking })
        simulation.pass(installation);
    simulation.settle();

    expectGoneEverywhere(simulation, sinkID);
}

// One of the owner's installations restores a backup while another deletes a task: the backup
// differs from the task only in when it was last edited, as an older writer's push moved that
// since, or in when it was completed or put in the trash, as the task was reopened and completed,
// or taken out of the trash and put back, since. Those dates follow the edits they go with, so
// moving one alone is no edit of the task: it stays deleted everywhere.
TEST(OwnersDeleteTest, ARestoreThatMovesOnlyADateThatFollowsAnEditLeavesTheTaskDeleted)
{
    constexpr int deleting = 0;
    constexpr int restoring = 1;
    using Since = std::function<void(SyncSimulation &, const QUuid &)>;
    const auto again = [](void (*set)(TaskItem &, bool)) {
        return [set](SyncSimulation &simulation, const QUuid &id) {
            for (const bool value : { false, true }) {
                set(*simulation.store(deleting).find<TaskItem>(id), value);
                commitEdits(simulation, deleting);
            }
        };
    };
    const struct {
        const char *name;
        void (*before)(TaskItem &, const QDateTime &);
        Since since;
    } cases[] = {
        { "when it was last edited", [](TaskItem &, const QDateTime &) {},
          [](SyncSimulation &simulation, const QUuid &id) {
              QJsonObject stamped = RecordCopy::from(*simulation.store(deleting).find<TaskItem>(id)).toJson();
              stamped.insert(u"modifiedAt"_s, SyncJson::formatDate(simulation.clock().now()));
              simulation.pushAsOtherWriter(QUuid::createUuid(), stamped, simulation.clock().now());
              simulation.clock().advance(60);
          } },
        { "when it was completed",
          [](TaskItem &task, const QDateTime &now) {
              task.setIsCompleted(true);
              task.setCompletedAt(now);
          },
          again([](TaskItem &task, bool done) {
              task.setIsCompleted(done);
              task.setCompletedAt(done ? std::optional(Clock::now()) : std::nullopt);
          }) },
        { "when it was put in the trash",
          [](TaskItem &task, const QDateTime &now) {
              task.setIsInTrash(true);
              task.setDeletedAt(now);
          },
          again([](TaskItem &task, bool trashed) {
              task.setIsInTrash(trashed);
              task.setDeletedAt(trashed ? std::optional(Clock::now()) : std::nullopt);
          }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 2);
        auto *sink = simulation.store(deleting).insert(new TaskItem(u"Fix sink"_s));
        sink->setModifiedAt(simulation.clock().now());
        c.before(*sink, simulation.clock().now());
        const QUuid sinkID = sink->id();
        commitEdits(simulation, deleting);
        simulation.settle();
        const std::optional<QByteArray> backup =
            SettingsDataIO::exportJSONData(simulation.store(restoring), simulation.clock().now());
        ASSERT_TRUE(backup);

        c.since(simulation, sinkID);
        simulation.settle();
        simulation.store(deleting).remove(simulation.store(deleting).find<TaskItem>(sinkID));
        commitEdits(simulation, deleting);
        simulation.pass(deleting);
        ASSERT_EQ(SettingsDataIO::importJSON(*backup, simulation.store(restoring)).status,
                  SettingsDataIO::ImportResult::Status::Merged);
        commitEdits(simulation, restoring);
        simulation.pass(restoring);
        simulation.settle();

        expectGoneEverywhere(simulation, sinkID);
    }
}

// The owner deletes her shared task on one installation, still offline, and sets its priority on
// another after that; her partner sets the priority later still. The field keeps their value, but
// her edit is still one made after her delete: the task stays on every one of her installations and
// on the partner's device, whether her third installation takes the partner's edit before hers,
// or the partner's device takes her delete before her edit, or her edit before her delete.
TEST(OwnersDeleteTest, HerEditAfterTheDeleteKeepsTheTaskEverywhereThoughAPartnersNewerEditHoldsItsField)
{
    constexpr int deleting = 0;
    constexpr int editing = 1;
    constexpr int taking = 2;
    constexpr int partnersDevice = 3;
    const struct {
        const char *name;
        QList<int> passes;
    } cases[] = {
        { "her third installation takes the partner's edit first", { partnersDevice, editing, taking, deleting } },
        { "the partner's device takes her delete first",
          { partnersDevice, deleting, partnersDevice, editing, partnersDevice } },
        { "the partner's device takes her edit first",
          { partnersDevice, editing, partnersDevice, deleting, partnersDevice } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 3, 1);
        const auto commitOn = [&simulation](int installation) { commitEdits(simulation, installation); };
        const QUuid sinkID = sharedSinkEverywhere(simulation, deleting);
        ASSERT_TRUE(simulation.store(partnersDevice).find<TaskItem>(sinkID));

        simulation.store(deleting).remove(simulation.store(deleting).find<TaskItem>(sinkID));
        commitOn(deleting);
        simulation.store(editing).find<TaskItem>(sinkID)->setPriority(1);
        commitOn(editing);
        simulation.store(partnersDevice).find<TaskItem>(sinkID)->setPriority(3);
        commitOn(partnersDevice);
        for (const int installation : c.passes)
            simulation.pass(installation);
        simulation.settle();

        const QStringList differences = simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        for (int installation = 0; installation < simulation.installationCount(); ++installation) {
            SCOPED_TRACE(installation);
            const TaskItem *sink = simulation.store(installation).find<TaskItem>(sinkID);
            ASSERT_TRUE(sink);
            EXPECT_EQ(sink->priority(), 3);
        }
    }
}

// Two of the owner's installations set whether her list is shared at the same millisecond: one
// stops sharing it, the other shares it. Not sharing wins the tie on her installations, and so it
// does on the partner's device, which reads both changes in one pull: it never holds the list.
TEST(OwnersUnshareTest, AShareAndAnUnshareOfTheSameInstantLeaveTheListPrivateForThePartnerToo)
{
    constexpr int unsharing = 0;
    constexpr int sharing = 1;
    constexpr int partnersDevice = 2;
    SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 2, 1);
    const QUuid listID = simulation.store(unsharing).insert(new TaskList(u"Household"_s))->id();
    commitEdits(simulation, unsharing);
    simulation.settle();
    simulation.store(unsharing).find<TaskList>(listID)->setIsShared(true);
    commitEdits(simulation, unsharing);

    const auto saveOn = [&simulation](int installation) {
        ASSERT_TRUE(simulation.store(installation).save().isOk());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    simulation.store(unsharing).find<TaskList>(listID)->setIsShared(false);
    saveOn(unsharing);
    simulation.store(sharing).find<TaskList>(listID)->setIsShared(true);
    saveOn(sharing);
    simulation.clock().advance(60);
    simulation.pass(unsharing);
    simulation.pass(sharing);
    simulation.pass(partnersDevice);
    simulation.settle();

    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    for (const int installation : { unsharing, sharing }) {
        SCOPED_TRACE(installation);
        ASSERT_TRUE(simulation.store(installation).find<TaskList>(listID));
        EXPECT_FALSE(simulation.store(installation).find<TaskList>(listID)->isShared());
    }
    EXPECT_EQ(simulation.store(partnersDevice).find<TaskList>(listID), nullptr);
}

// The owner unshares her list on one installation, while her other installation renames it and her
// partner renames a task in it, which the server passes on as the list is still shared there. The
// unsharing installation sends its unshare and then takes the rename of the list before the
// partner's edit: its unshare still counts as one the server may have lacked, so it takes the
// partner's edit as her other installation does. So it does where its clock was set back a year
// after its last pull.
TEST(OwnersUnshareTest, TheInstallationThatUnsharedTakesThePartnersEditTheServerPassedOn)
{
    constexpr int unsharing = 0;
    constexpr int renaming = 1;
    constexpr int partnersDevice = 2;
    for (const bool clockSetBack : { false, true }) {
        SCOPED_TRACE(clockSetBack ? "the clock set back" : "the clock as it was");
        SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 2, 1);
        const QUuid sinkID = sharedSinkEverywhere(simulation, unsharing);
        ASSERT_TRUE(simulation.store(partnersDevice).find<TaskItem>(sinkID));
        if (clockSetBack) {
            const QDateTime now = simulation.clock().now();
            simulation.clock().set(now.addMSecs(aYear));
            simulation.pass(unsharing);
            simulation.clock().set(now);
        }

        simulation.store(unsharing).find<TaskItem>(sinkID)->list()->setIsShared(false);
        commitEdits(simulation, unsharing);
        simulation.store(renaming).find<TaskItem>(sinkID)->list()->setName(u"Home"_s);
        commitEdits(simulation, renaming);
        simulation.pass(renaming);
        TaskItem *edited = simulation.store(partnersDevice).find<TaskItem>(sinkID);
        edited->setTitle(u"Fix sink, washer bought"_s);
        edited->setModifiedAt(simulation.clock().now());
        commitEdits(simulation, partnersDevice);
        simulation.pass(partnersDevice);
        simulation.pass(unsharing);
        simulation.settle();

        const QStringList differences = simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        for (const int installation : { unsharing, renaming }) {
            SCOPED_TRACE(installation);
            const TaskItem *sink = simulation.store(installation).find<TaskItem>(sinkID);
            ASSERT_TRUE(sink);
            EXPECT_EQ(sink->title(), u"Fix sink, washer bought"_s);
            EXPECT_FALSE(sink->list()->isShared());
            EXPECT_EQ(sink->list()->name(), u"Home"_s);
        }
    }
}

// The partner's task, in their list shared with the user: she removes it on one installation
// while her other installation, offline, renames it. The rename reaches the installation that
// removed it, which no longer holds the task and reads the rename as hers: her removal took the
// task whatever was edited, so it stays off both, and neither holds it as her own.
TEST(PartnersRecordSentAgainTest, HerEditOfAPartnersTaskSheRemovedElsewhereBringsItBackNowhere)
{
    constexpr int removing = 0;
    constexpr int renaming = 1;
    constexpr int partnersDevice = 2;
    SyncSimulation simulation(1, std::make_unique<DemoCloudFolder>(), 2, 1);
    auto *garden = simulation.store(partnersDevice).insert(new TaskList(u"Garden"_s));
    garden->setIsShared(true);
    auto *roses = simulation.store(partnersDevice).insert(new TaskItem(u"Water roses"_s));
    roses->setModifiedAt(simulation.clock().now());
    roses->setList(garden);
    const QUuid rosesID = roses->id();
    commitEdits(simulation, partnersDevice);
    simulation.settle();
    ASSERT_TRUE(simulation.store(removing).find<TaskItem>(rosesID));
    ASSERT_TRUE(simulation.store(renaming).find<TaskItem>(rosesID)->receivedFromPartner());

    simulation.setOnline(renaming, false);
    simulation.store(removing).remove(simulation.store(removing).find<TaskItem>(rosesID));
    commitEdits(simulation, removing);
    simulation.pass(removing);
    TaskItem *renamed = simulation.store(renaming).find<TaskItem>(rosesID);
    renamed->setTitle(u"Water roses in the evening"_s);
    renamed->setModifiedAt(simulation.clock().now());
    commitEdits(simulation, renaming);
    simulation.setOnline(renaming, true);
    simulation.pass(renaming);
    simulation.pass(removing);
    simulation.settle();

    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    for (const int installation : { removing, renaming }) {
        SCOPED_TRACE(installation);
        const TaskItem *held = simulation.store(installation).find<TaskItem>(rosesID);
        EXPECT_FALSE(held && !held->receivedFromPartner()) << "the partner's task is hers here";
        EXPECT_EQ(held, nullptr);
    }
}
