#include "bench/support/benchwindowapp.h"
#include "bench/support/calendarmodeviews.h"
#include "bench/support/childrun.h"
#include "bench/support/framewatch.h"
#include "bench/support/freshprocessmain.h"
#include "bench/support/looppauseprobe.h"
#include "bench/support/residentsize.h"
#include "bench/support/virtualx.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/services/shell/appstate.h"
#include "platform/store/modelcontext.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <array>
#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Measures the resident memory the calendar holds over 10,000 and 100,000 generated tasks, in the
// window started as the application starts, on Tasks, its start settled (the calendar's Month
// built hidden): what the calendar's first showing adds, then what each mode's view built ahead
// adds as it is done, then the resident size once all are built and once every mode was shown.
// Each figure is read once the views it covers are done building, however busy the host. Each run
// is a fresh process.
//
// bench_calendarmemory [--xvfb]: --xvfb runs it on a virtual X server, where the goals are judged.
namespace {
constexpr int taskCounts[] = { 10'000, 100'000 };
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_CALENDARMEMORY_CHILD";
// How long a build may take on the busiest host before the run gives up.
constexpr std::chrono::milliseconds buildLimit = 120s;
constexpr std::array aheadModes = { CalendarMode::Week, CalendarMode::Day, CalendarMode::Agenda, CalendarMode::Year };
constexpr std::array everyMode = { CalendarMode::Year, CalendarMode::Week, CalendarMode::Day, CalendarMode::Agenda,
                                   CalendarMode::Month };
// The resident size before the showing, what the showing and each mode's view added, once all
// were built and once every mode was shown.
constexpr qsizetype figureCount = 3 + qsizetype(aheadModes.size()) + 1;

double mebibytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Prints the figures of one run, each in MiB: see figureCount. Each is read once what it covers
// is done, as the calendar tells, so a busy host gives the same figures, later.
int measureOneRun(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    QQuickWindow *window = bench.launchWindow();
    if (!window)
        return EXIT_FAILURE;
    // The section is built hidden once the start has settled.
    if (!waitForModeViewBuilt(*window, CalendarMode::Month, buildLimit)) {
        std::fprintf(stderr, "the calendar's month was not built hidden at the start\n");
        return EXIT_FAILURE;
    }
    const QList<QQuickItem *> loaders = calendarModeLoaders(*window);
    runEventsFor(1s);
    AppState &state = bench.shell().appState();
    const qint64 before = residentBytes();

    // The showing's part ends as the first view built ahead begins; each view's as the calendar
    // begins the next, which it does once that one is done; the last one's once every view is.
    QList<qint64> marks;
    bool inOrder = true;
    QElapsedTimer clock;
    clock.start();
    state.setSection(AppSection::Calendar);
    (void)LoopPauseProbe().runUntil([&] {
        const auto begun = [&](CalendarMode mode) {
            return isModeViewBuilding(loaders[int(mode)]) || isModeViewBuilt(loaders[int(mode)]);
        };
        const qsizetype count = std::ranges::count_if(aheadModes, begun);
        if (count > marks.size() && marks.size() < qsizetype(aheadModes.size())) {
            marks.append(residentBytes());
            inOrder = inOrder && count == marks.size() && begun(aheadModes[size_t(marks.size() - 1)]);
        }
        return marks.size() == qsizetype(aheadModes.size()) || clock.elapsed() > buildLimit.count();
    });
    if (marks.size() != qsizetype(aheadModes.size()) || !inOrder || !waitForEveryModeViewBuilt(*window, buildLimit)) {
        std::fprintf(stderr, "the calendar's modes were not built ahead, one at a time in the expected order\n");
        return EXIT_FAILURE;
    }
    marks.append(residentBytes());
    runEventsFor(1s);
    const qint64 allBuilt = residentBytes();
    for (const CalendarMode mode : everyMode) {
        state.setCalendarMode(mode);
        runEventsFor(1s);
    }
    (void)waitForBuildsDone(*window, buildLimit);
    const qint64 everyModeShown = residentBytes();

    std::printf("%.1f", mebibytes(before));
    qint64 last = before;
    for (const qint64 mark : std::as_const(marks)) {
        std::printf(" %.1f", mebibytes(mark - last));
        last = mark;
    }
    std::printf(" %.1f %.1f\n", mebibytes(allBuilt), mebibytes(everyModeShown));
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

bool makeStore(int argc, char **argv, int taskCount)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    if (!bench.openGeneratedStore(taskCount))
        return false;
    AppState &appState = bench.shell().appState();
    appState.setSection(AppSection::Tasks);
    appState.setCalendarMode(CalendarMode::Month);
    return bench.context().save().isOk();
}

bool measure(const char *program, int taskCount)
{
    QList<QList<double>> figures(figureCount);
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields = runAsChild(program, childVariable);
        if (!fields || fields->size() != figureCount)
            return false;
        for (qsizetype figure = 0; figure < figureCount; ++figure)
            figures[figure].append(fields->at(figure).toDouble());
    }
    const auto median = [&figures](qsizetype figure) { return medianOf(figures[figure]); };
    std::printf("%8d tasks: resident %.1f MiB on Tasks; the first showing (Month) %+.1f MiB; built ahead Week %+.1f, "
                "Day %+.1f, Agenda %+.1f, Year %+.1f MiB; resident %.1f MiB once built, %.1f MiB once every mode "
                "was shown\n",
                taskCount, median(0), median(1), median(2), median(3), median(4), median(5), median(6), median(7));
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    return runInFreshProcesses(
        argc, argv, childVariable, [&] { return measureOneRun(argc, argv); },
        QList<int>(std::begin(taskCounts), std::end(taskCounts)),
        [] {
            std::printf("the calendar's resident memory in the 1280x800 window on %s, over generated tasks (medians "
                        "of %d processes):\n",
                        windowPlatformName(), runs);
        },
        [&](int taskCount) { return makeStore(argc, argv, taskCount); },
        [&](int taskCount) { return measure(argv[0], taskCount); });
}
