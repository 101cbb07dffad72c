#include "bench/support/storegenerator.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/quorvaleschema.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/matrix/eisenhowermatrix.h"
#include "core/services/search/searchengine.h"
#include "platform/clock.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// A store in memory.
struct BenchPlanner {
    BenchPlanner() { container->mainContext().setAutosaveEnabled(false); }
    [[nodiscard]] ModelContext &context() const { return container->mainContext(); }

    std::unique_ptr<ModelContainer> container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
};

// 100,000 generated tasks, 5,000 events over a year of two calendars, 500 habits, 2,000 focus
// sessions of 40 subjects, 20 saved filters and 20 templates.
BenchPlanner &searchPlanner()
{
    static const std::unique_ptr<BenchPlanner> planner = [] {
        auto p = std::make_unique<BenchPlanner>();
        ModelContext &context = p->context();
        StoreGenerator::populate(context, 100'000);
        auto *account = context.insert(new CalendarAccount());
        ExternalCalendar *calendars[] = { context.insert(new ExternalCalendar(u"home"_s, u"Home"_s)),
                                          context.insert(new ExternalCalendar(u"work"_s, u"Work"_s)) };
        const QDateTime now = Clock::now();
        for (int i = 0; i < 5'000; ++i) {
            const QDateTime start = now.addSecs(qint64(i - 2'500) * 6'300);
            auto *event = context.insert(
                new ExternalEvent(u"e%1"_s.arg(i), u"Meeting %1"_s.arg(i), start, start.addSecs(3'600), false));
            event->setLocation(u"Room %1"_s.arg(i % 30));
            event->setCalendar(calendars[i % 2]);
        }
        for (ExternalCalendar *calendar : calendars)
            calendar->setAccount(account);
        for (int i = 0; i < 500; ++i)
            context.insert(new Habit(u"Habit %1"_s.arg(i)));
        for (int i = 0; i < 2'000; ++i) {
            auto *session = context.insert(new FocusSession(now.addSecs(-i * 3'600), u"focus"_s));
            session->setSubjectName(u"Subject %1"_s.arg(i % 40));
            session->setDurationSeconds(1'500);
        }
        for (int i = 0; i < 20; ++i) {
            context.insert(new SavedFilter(u"Filter %1"_s.arg(i)));
            context.insert(new TaskTemplate(u"Template %1"_s.arg(i)));
        }
        QCoreApplication::processEvents();
        return p;
    }();
    return *planner;
}

// What a user types, a keystroke at a time: a word every task title starts with, a narrowing
// number, and a word nothing holds, which tests every note, tag and list name.
const QStringList typedQueries = [] {
    QStringList queries;
    for (const QString &word : { u"task 4217"_s, u"meeting 12"_s, u"zebra"_s, u"habit 4"_s, u"room"_s }) {
        for (qsizetype length = 1; length <= word.size(); ++length)
            queries.append(word.first(length));
        queries.append(QString());
    }
    return queries;
}();

// One keystroke: the records ranked into sections, as the overlay does on every change of its
// query. The engine has made its index of the tasks, as at the overlay's first opening.
void BM_SearchKeystroke(benchmark::State &state)
{
    BenchPlanner &p = searchPlanner();
    SearchEngine engine(p.context());
    (void)engine.sections(QString(), SearchContext {});
    std::vector<double> milliseconds;
    qsizetype next = 0;
    qsizetype results = 0;
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<SearchSection> sections =
            engine.sections(typedQueries[next++ % typedQueries.size()], SearchContext {});
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(elapsed / 1e3);
        milliseconds.push_back(elapsed);
        results += sections.size();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p95_ms"] = milliseconds[size_t(double(milliseconds.size() - 1) * 0.95)];
    state.counters["max_ms"] = milliseconds.back();
    benchmark::DoNotOptimize(results);
}
BENCHMARK(BM_SearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The overlay's first opening in a process: a new engine reads every task into its index.
void BM_SearchFirstOpening(benchmark::State &state)
{
    BenchPlanner &p = searchPlanner();
    for ([[maybe_unused]] auto _ : state) {
        SearchEngine engine(p.context());
        benchmark::DoNotOptimize(engine.sections(QString(), SearchContext {}));
    }
}
BENCHMARK(BM_SearchFirstOpening)->Unit(benchmark::kMillisecond);

// 10,000 open top-level tasks spread over the four priorities and a year of due dates.
BenchPlanner &matrixPlanner()
{
    static const std::unique_ptr<BenchPlanner> planner = [] {
        auto p = std::make_unique<BenchPlanner>();
        const QDateTime now = Clock::now();
        for (int i = 0; i < 10'000; ++i) {
            const std::optional<QDateTime> due =
                i % 3 == 0 ? std::nullopt : std::optional(now.addSecs(qint64((i * 7919) % 730 - 365) * 43'200));
            p->context().insert(new TaskItem(u"Task %1"_s.arg(i), QString(), due, i % 5 == 0, i % 4, nullptr, i % 97));
        }
        QCoreApplication::processEvents();
        return p;
    }();
    return *planner;
}

// The matrix section opening: the open tasks picked into the four quadrants, put in matrix order
// and counted.
void BM_MatrixFill(benchmark::State &state)
{
    BenchPlanner &p = matrixPlanner();
    qsizetype shown = 0;
    for ([[maybe_unused]] auto _ : state) {
        const EisenhowerMatrix::Grid grid = EisenhowerMatrix::grid(p.context().fetch<TaskItem>().valueOr({}));
        shown = grid.openCount;
        benchmark::DoNotOptimize(grid.quadrants.data());
    }
    state.counters["tasks"] = double(shown);
}
BENCHMARK(BM_MatrixFill)->Unit(benchmark::kMillisecond);
} // namespace
