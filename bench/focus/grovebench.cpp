/*
 * Times the focus statistics and the reward calculations of ForestCatalog over a long session
 * history. grove() builds the history on first request and keeps it for the process, so both
 * benchmarks, which ask for the same size, share one set of records. That work and the calendar
 * setup stay outside the timed loops. A fixed present moment keeps the data and the day and week
 * ranges the same on every run.
 */
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/models/quorvaleschema.h"
#include "core/services/focus/forestcatalog.h"
#include "platform/calendar.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// 11:00 in Berlin, the zone of the calendars below, so the date is the same in both zones.
const QDateTime now = QDateTime(QDate(2026, 3, 11), QTime(10, 0), QTimeZone::utc());

// Focus sessions over the last two years, several a day at varied hours, a tenth of them given
// up, with a handful of subjects and projects, stored in a context as the application holds them.
struct Grove {
    // Kept beside the pointers below, which refer to records in this container's main context.
    std::unique_ptr<ModelContainer> container;
    QList<FocusSession *> sessions;
    ForestProfile *profile = nullptr;
};

const Grove &grove(int sessionCount)
{
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the cache spares rebuilding the store each time.
    static std::map<int, Grove> groves;
    if (const auto it = groves.find(sessionCount); it != groves.end())
        return it->second;
    // References to elements of a std::map stay valid when others are added, so a returned grove
    // survives requests for further sizes.
    Grove &made = groves[sessionCount];
    made.container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    ModelContext &context = made.container->mainContext();
    context.setAutosaveEnabled(false);
    const QStringList subjects { u"Math"_s, u" Math"_s, u"Art"_s, u"History"_s, u""_s, u"Reading"_s };
    const QStringList projects { u"School"_s, u"Work"_s, u""_s, u"Home"_s };
    for (int i = 0; i < sessionCount; ++i) {
        // Steps back about 52 minutes per session, so 20,000 of them reach back some 726 days. The
        // extra shift breaks the strict order: session 6 starts 22,422 seconds before now, session
        // 7 only 21,959.
        const QDateTime start = now.addSecs(-qint64(i) * 3137 - (i % 7) * 600);
        auto *session = context.insert(new FocusSession(start, u"focus"_s));
        session->setDurationSeconds(i % 5 == 0 ? 3000 : 1500);
        // Every multiple of ten is also a multiple of five, so the sessions given up all have the
        // longer duration of 3,000 seconds.
        session->setCompleted(i % 10 != 0);
        session->setWithered(i % 10 == 0);
        // Six subjects run against four projects, so the pairs of the two repeat every 12
        // sessions.
        session->setSubjectName(subjects[i % subjects.size()]);
        session->setListName(projects[i % projects.size()]);
    }
    made.profile = context.insert(new ForestProfile);
    // Read back through the context; a failed fetch leaves the list empty, which the sessions
    // counter of the statistics benchmark would show as 0.
    made.sessions = context.fetch<FocusSession>().valueOr({});
    return made;
}

// Everything the statistics page shows: totals, the week and month charts, both breakdowns, the
// streak, today's and this week's minutes, and the snapshot behind the achievements.
void BM_StatisticsPage(benchmark::State &state)
{
    const Grove &g = grove(int(state.range(0)));
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    // Day and week begin at Berlin midnight, not UTC midnight, and addDays() below moves by
    // calendar days instead of fixed 24-hour steps.
    const QDateTime today = calendar.startOfDay(now);
    const QDateTime week = calendar.startOfWeek(now);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(ForestCatalog::totalFocusSeconds(g.sessions));
        benchmark::DoNotOptimize(ForestCatalog::completedFocusCount(g.sessions));
        benchmark::DoNotOptimize(ForestCatalog::averageSessionSeconds(g.sessions));
        benchmark::DoNotOptimize(ForestCatalog::dailyFocusMinutes(g.sessions, 7, now, calendar));
        benchmark::DoNotOptimize(ForestCatalog::dailyFocusMinutes(g.sessions, 30, now, calendar));
        benchmark::DoNotOptimize(ForestCatalog::subjectBreakdown(g.sessions, 6));
        benchmark::DoNotOptimize(ForestCatalog::projectBreakdown(g.sessions, 6));
        benchmark::DoNotOptimize(ForestCatalog::focusMinutes(g.sessions, today, today.addDays(1)));
        benchmark::DoNotOptimize(ForestCatalog::focusMinutes(g.sessions, week, week.addDays(7)));
        benchmark::DoNotOptimize(ForestCatalog::snapshot(g.sessions, *g.profile, false, now, calendar));
    }
    state.counters["sessions"] = double(g.sessions.size());
}
BENCHMARK(BM_StatisticsPage)->Arg(20000)->Unit(benchmark::kMillisecond);

// The reward of one completed session against the whole history: price, shield, achievements.
void BM_RewardOneSession(benchmark::State &state)
{
    const Grove &g = grove(int(state.range(0)));
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    // Stays outside the store and is not added to the history passed along with it.
    FocusSession completed(now, u"focus"_s);
    completed.setCompleted(true);
    completed.setDurationSeconds(1500);
    // A fresh profile, separate from the one in the grove. It serves all iterations, so whatever a
    // call records in it is still there for the next.
    ForestProfile profile;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(ForestCatalog::pointsAwarded(completed, 25, g.sessions, calendar));
        benchmark::DoNotOptimize(ForestCatalog::autoProtectStreak(profile, g.sessions, now, calendar));
        benchmark::DoNotOptimize(ForestCatalog::evaluateAchievements(profile, g.sessions, false, now, calendar));
    }
}
BENCHMARK(BM_RewardOneSession)->Arg(20000)->Unit(benchmark::kMillisecond);
} // namespace
