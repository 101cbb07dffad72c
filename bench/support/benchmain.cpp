#include "core/support/texts/pluraltexts.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/serviceslot.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// Benchmarks run inside a Qt application (offscreen) so that painting and timers work, on the
// system clock and calendar as the application installs them.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PluralTexts::install(app);
    const ScopedInstallation<Clock::Source> clock(&Clock::setSource, &Clock::system);
    const ScopedInstallation<Calendar::Source> calendar(&Calendar::setSource, &Calendar::system);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
