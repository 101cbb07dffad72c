#include "core/models/changelogentry.h"
#include "core/models/taskitem.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/syncjson.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncengine.h"
#include "core/services/sync/syncoutboxindex.h"
#include "platform/clock.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/memorystore.h"
#include "tests/support/syncbackendstub.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

// The sync work whose cost could grow with the outbox, which keeps every row after it is sent: an
// installation that has made 50,000 edits of 5,000 tasks applies a pull, pushes what waits and
// records one more edit.
namespace {
constexpr int taskCount = 5000;
constexpr int outboxRows = 50000;
constexpr int pendingRows = 500;

const SyncSession account { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s };

// The preferences every installation reads, with sync on, and quiet sync logging.
class SyncPreferences {
public:
    SyncPreferences()
    {
        QLoggingCategory::setFilterRules(u"com.dorvinhalt.quorvale.*=false"_s);
        m_settings.setSyncEnabled(true);
    }

    [[nodiscard]] const SettingsStore &settings() const { return m_settings; }

private:
    MemoryUserDefaults m_defaults;
    SettingsStore m_settings { m_defaults };
};

// A saved store of tasks whose outbox rows, a minute apart and spread evenly over the tasks, end
// in `unsent` rows not pushed yet; with `withEngine` a signed-in sync engine records its edits.
class Installation {
public:
    Installation(const SettingsStore &settings, int unsent, bool withEngine)
        : m_engine(m_localAccount, settings, m_defaults, TimerSource::system())
    {
        ModelContext &context = m_store.context();
        for (int i = 0; i < taskCount; ++i)
            m_tasks.append(context.insert(new TaskItem(u"Task %1"_s.arg(i))));
        const QDateTime first = Clock::now().addDays(-60);
        for (int row = 0; row < outboxRows; ++row) {
            auto *entry = context.insert(
                new ChangeLogEntry(u"task"_s, m_tasks.at(row % taskCount)->id(), u"upsert"_s, std::nullopt));
            entry->setTimestamp(first.addSecs(qint64(row) * 60));
            entry->setSynced(row < outboxRows - unsent);
        }
        if (!context.save().isOk())
            throw std::runtime_error("the seeded store could not be saved");
        // Published before the engine listens, so the seeding itself is not recorded.
        context.publishChanges();
        if (!withEngine)
            return;
        m_engine.setSyncDelay(std::chrono::hours(24));
        m_engine.setBackendFactory([] { return std::make_unique<SyncBackendStub>(); });
        m_engine.configure(m_store.container());
        m_engine.setSession(account);
    }

    [[nodiscard]] ModelContext &context() const { return m_store.context(); }
    [[nodiscard]] SyncEngine &engine() { return m_engine; }
    [[nodiscard]] const QList<TaskItem *> &tasks() const { return m_tasks; }

private:
    MemoryUserDefaults m_defaults;
    LocalAccount m_localAccount;
    MemoryStore m_store;
    SyncEngine m_engine;
    QList<TaskItem *> m_tasks;
};

// Half of the pull edits tasks the store has, some of them over unsent edits; the other half
// brings tasks whose history starts with it.
QList<RemoteChange> pullFor(const Installation &installation, int count)
{
    QList<RemoteChange> changes;
    const QDateTime now = Clock::now();
    for (int i = 0; i < count; ++i) {
        RecordDTO::Task task;
        if (i < count / 2) {
            task = RecordCopy::from(*installation.tasks().at((i * 10) % taskCount));
        } else {
            task.id = QUuid::createUuid();
            task.createdAt = now;
        }
        task.title = u"Edited elsewhere %1"_s.arg(i);
        task.modifiedAt = now.addMSecs(i);
        changes.append({ u"task"_s, task.id, u"upsert"_s, SyncJson::encode(task), task.modifiedAt, task.modifiedAt,
                         std::nullopt, account.accountID, QUuid::createUuid() });
    }
    return changes;
}

// A pull of as many changes as the first argument says. With the second argument 1 the outbox
// index is current, as in a running installation; with 0 the pull builds it, as the first one
// after launch does.
void BM_ApplyPull(benchmark::State &state)
{
    const SyncPreferences preferences;
    const auto pulledChanges = int(state.range(0));
    const bool indexCurrent = state.range(1) != 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto installation = std::make_unique<Installation>(preferences.settings(), pendingRows, false);
        const QList<RemoteChange> changes = pullFor(*installation, pulledChanges);
        SyncOutboxIndex outbox(installation->context());
        if (indexCurrent)
            outbox.catchUp();
        state.ResumeTiming();
        const StoreStatus saved =
            RemoteApplier(installation->context(), account.accountID, outbox, preferences.settings(), {})
                .applyBatch(changes);
        state.PauseTiming();
        if (!saved.isOk())
            state.SkipWithError("the applied pull could not be saved");
        installation.reset();
        state.ResumeTiming();
    }
    state.counters["outbox"] = double(outboxRows);
}
BENCHMARK(BM_ApplyPull)
    ->ArgsProduct({ { 1000, 10 }, { 1, 0 } })
    ->ArgNames({ "changes", "indexCurrent" })
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_PushPending(benchmark::State &state)
{
    const SyncPreferences preferences;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto installation = std::make_unique<Installation>(preferences.settings(), pendingRows, true);
        state.ResumeTiming();
        runToEnd(installation->engine().syncNow());
        state.PauseTiming();
        if (installation->engine().status() != SyncStatus::idle())
            state.SkipWithError("the pass did not push the outbox");
        installation.reset();
        state.ResumeTiming();
    }
    state.counters["outbox"] = double(outboxRows);
    state.counters["pending"] = double(pendingRows);
}
BENCHMARK(BM_PushPending)->Iterations(5)->Unit(benchmark::kMillisecond);

// One edit of a task whose rows are all sent: the outbox gains a row, is saved, and the pending
// count is taken again.
void BM_RecordEdit(benchmark::State &state)
{
    const SyncPreferences preferences;
    Installation installation(preferences.settings(), pendingRows, true);
    const QList<TaskItem *> &tasks = installation.tasks();
    qsizetype next = 0;
    for ([[maybe_unused]] auto _ : state) {
        installation.engine().recordChanges({ { u"task"_s, tasks.at(next)->id(), u"upsert"_s } });
        QCoreApplication::sendPostedEvents();
        next = (next + 1) % (taskCount - pendingRows);
    }
    state.counters["outbox"] = double(outboxRows);
}
BENCHMARK(BM_RecordEdit)->Unit(benchmark::kMicrosecond);
} // namespace
