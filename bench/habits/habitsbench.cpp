#include "core/models/habit.h"
#include "core/services/habits/habitpagefigures.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// 500 habits with five years of daily check-ins at varied times of day; some days are missed,
// some hold several check-ins, a few habits are weekly or weekday-only, one in ten is archived.
struct Habits {
    std::vector<std::unique_ptr<Habit>> records;
    QList<const Habit *> habits;
    qsizetype checkIns = 0;
};

const Habits &habits(int count, int years)
{
    static std::map<std::pair<int, int>, Habits> made;
    if (const auto it = made.find({ count, years }); it != made.end())
        return it->second;
    Habits &h = made[{ count, years }];
    const Calendar calendar = Calendar::current();
    const QDate today = calendar.dateOf(Clock::now());
    const int days = years * 365 + years / 4;
    QRandomGenerator random(17);
    for (int i = 0; i < count; ++i) {
        auto habit = std::make_unique<Habit>(u"Habit %1"_s.arg(i));
        habit->setCreatedAt(calendar.startOfDay(today.addDays(-days)));
        habit->setDailyTarget(i % 7 == 0 ? 2 : 1);
        if (i % 5 == 0)
            habit->setScheduledWeekdays({ 2, 3, 4, 5, 6 });
        if (i % 9 == 0)
            habit->setWeeklyGoalDays(4);
        habit->setIsArchived(i % 10 == 9);
        QList<QDateTime> checkIns;
        checkIns.reserve(days * 2);
        for (int d = days; d >= 0; --d) {
            if (random.bounded(20) == 0)
                continue; // a missed day now and then
            const int perDay = habit->dailyTarget() + (random.bounded(10) == 0 ? 1 : 0);
            for (int n = 0; n < perDay; ++n)
                checkIns.append(calendar.instant(today.addDays(-d), QTime(random.bounded(24), random.bounded(60))));
        }
        h.checkIns += checkIns.size();
        habit->setCheckInDays(checkIns);
        h.habits.append(habit.get());
        h.records.push_back(std::move(habit));
    }
    return h;
}

// What one build of the Habits page computes: every row's streak, unit, weekly progress and week
// strip, and the stats strip's progress and champion over the active habits.
void BM_HabitsPage(benchmark::State &state)
{
    const Habits &h = habits(int(state.range(0)), int(state.range(1)));
    for ([[maybe_unused]] auto _ : state) {
        const HabitMetrics::Moment moment = HabitMetrics::Moment::at(Calendar::current(), 0, Clock::now());
        const HabitPageFigures figures = HabitPageFigures::compute(h.habits, moment);
        benchmark::DoNotOptimize(figures);
    }
    state.counters["checkIns"] = double(h.checkIns);
}
BENCHMARK(BM_HabitsPage)->Args({ 500, 5 })->Unit(benchmark::kMillisecond);

// The detail panel's figures for one five-year habit: best streak, completion and trend.
void BM_HabitDetail(benchmark::State &state)
{
    const Habits &h = habits(500, 5);
    const Habit &habit = *h.habits.first();
    for ([[maybe_unused]] auto _ : state) {
        const HabitMetrics::Moment moment = HabitMetrics::Moment::at(Calendar::current(), 0, Clock::now());
        const HabitMetrics::HabitDays days(habit, moment);
        benchmark::DoNotOptimize(days.bestStreak());
        benchmark::DoNotOptimize(HabitMetrics::completion(days, habit.createdAt(), 30));
    }
}
BENCHMARK(BM_HabitDetail)->Unit(benchmark::kMicrosecond);
} // namespace
