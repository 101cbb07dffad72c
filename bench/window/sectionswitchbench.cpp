#include "app/window/mainwindows.h"
#include "bench/support/benchwindowapp.h"
#include "bench/support/calendarmodeviews.h"
#include "bench/support/childrun.h"
#include "bench/support/framewatch.h"
#include "bench/support/freshprocessmain.h"
#include "bench/support/residentsize.h"
#include "bench/support/virtualx.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/services/shell/appstate.h"

#include <QQuickWindow>
#include <array>
#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Measures what a user waits for on a section switch (Ctrl+1..5) in the main window over 100,000
// tasks: from the switch to the window's first frame that shows it and to the last frame that
// changes before the window goes quiet (the section complete), the first time a section is shown
// and on each return to it, and the resident memory once every section has been seen (the
// calendar's modes all built ahead, however long a busy host takes) and after rounds of switches
// through them all. Each run is a fresh process that starts as the application does, with its
// services started and settled before the first switch.
//
// bench_sectionswitch [--xvfb]: --xvfb runs it on a virtual X server, where the goals are judged.
namespace {
constexpr int taskCount = 100'000;
constexpr int runs = 5;
constexpr int rounds = 10;
constexpr auto childVariable = "QUORVALE_SECTIONSWITCH_CHILD";
// How long a build may take on the busiest host before the run gives up.
constexpr std::chrono::milliseconds buildLimit = 120s;
constexpr std::array sections = AppSections::all;
constexpr auto sectionCount = qsizetype(sections.size());

FrameTimes switchTo(AppState &state, QQuickWindow &window, AppSection section)
{
    return watchFrames(window, [&] { state.setSection(section); });
}

double mebibytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Prints for each section its first switch's first and last change (Tasks, shown at the start, has
// none: 0 0), then the medians of its returns' first and last change; then the resident MiB at the
// start, once every section was seen and after the rounds.
int measureOneRun(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    QQuickWindow *window = bench.launchWindow();
    if (!window)
        return EXIT_FAILURE;
    runEventsFor(2s);
    // The calendar's month is built hidden once the start has settled; a busy host takes longer.
    if (!waitForModeViewBuilt(*window, CalendarMode::Month, buildLimit)) {
        std::fprintf(stderr, "the calendar's month was not built hidden at the start\n");
        return EXIT_FAILURE;
    }
    AppState &state = bench.shell().appState();
    const qint64 atStart = residentBytes();

    QList<FrameTimes> first(sectionCount, FrameTimes { 0, 0 });
    for (qsizetype s = 1; s < sectionCount; ++s) {
        first[s] = switchTo(state, *window, sections[size_t(s)]);
        // Shown, the calendar builds its other modes' views ahead: all of them before the next
        // switch, so the memory read after is the same on any host.
        if (sections[size_t(s)] == AppSection::Calendar && !waitForEveryModeViewBuilt(*window, buildLimit)) {
            std::fprintf(stderr, "the calendar's modes were not built ahead\n");
            return EXIT_FAILURE;
        }
    }
    const qint64 afterEverySection = residentBytes();

    QList<QList<double>> returnChanges(sectionCount);
    QList<QList<double>> returnCompletes(sectionCount);
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype s = 0; s < sectionCount; ++s) {
            const FrameTimes times = switchTo(state, *window, sections[size_t(s)]);
            returnChanges[s].append(times.firstChange);
            returnCompletes[s].append(times.lastChange);
        }
    }
    const qint64 afterRounds = residentBytes();

    for (qsizetype s = 0; s < sectionCount; ++s)
        std::printf("%.2f %.2f %.2f %.2f ", first[s].firstChange, first[s].lastChange, medianOf(returnChanges[s]),
                    medianOf(returnCompletes[s]));
    std::printf("%.1f %.1f %.1f\n", mebibytes(atStart), mebibytes(afterEverySection), mebibytes(afterRounds));
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

bool makeStore(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    return bench.openGeneratedStore(taskCount);
}

// The median of each figure over the runs, each taken on its own.
bool measure(const char *program)
{
    constexpr qsizetype figuresPerSection = 4;
    constexpr qsizetype residentFigures = 3;
    QList<QList<double>> figures(figuresPerSection * sectionCount + residentFigures);
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields = runAsChild(program, childVariable);
        if (!fields)
            return false;
        for (qsizetype figure = 0; figure < figures.size(); ++figure)
            figures[figure].append(fields->value(figure).toDouble());
    }
    std::printf("section switches over %d tasks on %s, first change / complete (medians of %d processes):\n", taskCount,
                windowPlatformName(), runs);
    for (qsizetype s = 0; s < sectionCount; ++s) {
        const QString name = AppSections::toString(sections[size_t(s)]);
        const qsizetype at = figuresPerSection * s;
        if (s == 0)
            std::printf("  %-9s first shown at the start,            %6.1f / %6.1f ms returning\n", qPrintable(name),
                        medianOf(figures[at + 2]), medianOf(figures[at + 3]));
        else
            std::printf("  %-9s %6.1f / %6.1f ms the first time, %6.1f / %6.1f ms returning\n", qPrintable(name),
                        medianOf(figures[at]), medianOf(figures[at + 1]), medianOf(figures[at + 2]),
                        medianOf(figures[at + 3]));
    }
    const qsizetype resident = figuresPerSection * sectionCount;
    std::printf("  resident %.1f MiB at the start, %.1f MiB once every section was shown, %.1f MiB after %d rounds "
                "through them\n",
                medianOf(figures[resident]), medianOf(figures[resident + 1]), medianOf(figures[resident + 2]), rounds);
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    return runInFreshProcesses(
        argc, argv, childVariable, [&] { return measureOneRun(argc, argv); }, [&] { return makeStore(argc, argv); },
        [&] { return measure(argv[0]); });
}
