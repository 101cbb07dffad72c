#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/network/pullpaging.h"
#include "core/services/sync/network/remoteflags.h"
#include "core/services/sync/network/supabasebackend.h"
#include "core/services/sync/syncfieldclock.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/memoryuserdefaults.h"
#include "platform/timer.h"
#include "tests/servers/hostedproject.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

// The first sync of a large planner to a hosted project: the app's own back end pushes every task
// (in requests of a few hundred, as it does) to the loopback project, whose tables, policies and
// triggers are the project's SQL on a real PostgreSQL, with each statement of the signed-in user
// bounded by a statement timeout of 8 s, as hosted projects set it. The argument is the number of
// tasks; a request the timeout stops fails the run.
namespace {
// The coroutine's result, run to its end on the event loop.
template<typename T> T finished(QCoro::Task<T> task)
{
    return *QCoro::waitFor([](QCoro::Task<T> running) -> QCoro::Task<std::optional<T>> {
        co_return co_await std::move(running);
    }(std::move(task)));
}

RemoteChange taskChange(int n, const QUuid &list, const QDateTime &at)
{
    RecordDTO::Task task;
    task.id = QUuid::createUuid();
    task.title = u"Task %1 of the first sync"_s.arg(n);
    task.notes = QString(200, u'n');
    task.createdAt = at;
    task.modifiedAt = at;
    task.priority = n % 4;
    task.isShared = n % 10 == 0;
    task.listID = list;
    task.listName = u"Household"_s;
    const QByteArray payload = SyncFieldClock::wholeAt(at).stamped(SyncJson::encode(task).value_or(QByteArray()));
    return { u"task"_s, task.id, u"upsert"_s, payload, at, at, std::nullopt, std::nullopt, std::nullopt };
}

void BM_HostedFirstSync(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    double longest = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const QString key = u"sb_publishable_bench"_s;
        HostedProject project(key);
        if (!project.start()) {
            state.SkipWithError("the hosted project did not start");
            return;
        }
        QString error;
        if (!project.executeAsOwner(u"set statement_timeout = '8s'"_s, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        project.addUser(u"ann@example.org"_s, u"secret"_s, u"Ann"_s);
        MemoryKeychain keychain;
        MemoryUserDefaults defaults;
        RemoteFlags flags(defaults, TimerSource::system());
        const auto backend = SupabaseBackend::create(project.baseUrl().toString(), key, QUuid::createUuid(), keychain,
                                                     &flags, TimerSource::system());
        const SyncResult<SyncSession> session = finished(backend->signIn(u"ann@example.org"_s, u"secret"_s));
        if (!session.isOk()) {
            state.SkipWithError("signing in failed");
            return;
        }
        const QUuid list = QUuid::createUuid();
        const QDateTime at = QDateTime::currentDateTimeUtc();
        QList<RemoteChange> changes;
        changes.reserve(tasks);
        for (int n = 0; n < tasks; ++n)
            changes.append(taskChange(n, list, at));
        state.ResumeTiming();

        // One request of the back end's size at a time, each timed: the longest bounds the
        // longest statement, which the timeout would stop.
        for (qsizetype start = 0; start < changes.size(); start += PullPaging::rowsPerPush) {
            QElapsedTimer request;
            request.start();
            const SyncResult<void> pushed =
                finished(backend->push(changes.mid(start, PullPaging::rowsPerPush), session.value()));
            longest = std::max(longest, request.nsecsElapsed() / 1e9);
            if (!pushed.isOk()) {
                state.SkipWithError(qPrintable(pushed.error().localizedDescription()));
                break;
            }
        }
    }
    state.counters["tasks"] = tasks;
    state.counters["longestRequestSeconds"] = longest;
}
} // namespace

BENCHMARK(BM_HostedFirstSync)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
