#include "core/models/recurrencerule.h"
#include "platform/calendar.h"

#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {
// The next date of a weekly repeat on one weekday, in a zone with clock changes, for the
// interval in weeks given as the argument.
void BM_WeeklyRepeatNextDate(benchmark::State &state)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"), 1, QLocale(QLocale::English, QLocale::UnitedStates));
    const RecurrenceRule rule { RecurrenceRule::Frequency::Weekly, state.range(0), { 2 }, {} };
    const QDateTime after = calendar.instant(QDate(2026, 12, 14), QTime(8, 0));
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(rule.nextDate(after, calendar));
}
BENCHMARK(BM_WeeklyRepeatNextDate)->Arg(1)->Arg(5000)->Unit(benchmark::kMicrosecond);
} // namespace
