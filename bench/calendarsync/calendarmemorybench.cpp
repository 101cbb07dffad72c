#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "bench/support/framewatch.h"
#include "bench/support/freshprocessmain.h"
#include "bench/support/itemsearch.h"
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
// Each run is a fresh process.
//
// bench_calendarmemory [--xvfb]: --xvfb runs it on a virtual X server, where the goals are judged.
namespace {
constexpr int taskCounts[] = { 10'000, 100'000 };
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_CALENDARMEMORY_CHILD";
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

// The loader of each mode's view, by the mode.
QList<QQuickItem *> modeLoaders(QQuickWindow &window)
{
    QList<QQuickItem *> loaders(5, nullptr);
    QQuickItem *views = namedItem(window.contentItem(), u"calendarModeView"_s);
    if (!views)
        return loaders;
    for (QQuickItem *child : views->childItems()) {
        const QVariant index = child->property("index");
        if (child->inherits("QQuickLoader") && index.isValid() && index.toInt() >= 0 && index.toInt() < 5)
            loaders[index.toInt()] = child;
    }
    return loaders;
}

bool isBuilt(const QQuickItem *loader)
{
    return loader && loader->property("item").value<QQuickItem *>() != nullptr
        && loader->property("status").toInt() == 1;
}

bool isBuilding(const QQuickItem *loader)
{
    return loader && loader->property("active").toBool() && !isBuilt(loader);
}

// Prints the figures of one run, each in MiB: see figureCount.
int measureOneRun(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    QQuickWindow *window = bench.launchWindow();
    if (!window)
        return EXIT_FAILURE;
    // The section is built hidden once the start has settled; a busy host takes longer.
    QElapsedTimer sinceStart;
    sinceStart.start();
    QList<QQuickItem *> loaders;
    (void)LoopPauseProbe().runUntil([&] {
        loaders = modeLoaders(*window);
        return isBuilt(loaders[int(CalendarMode::Month)]) || sinceStart.elapsed() > 60'000;
    });
    if (!isBuilt(loaders[int(CalendarMode::Month)])) {
        std::fprintf(stderr, "the calendar's month was not built hidden at the start\n");
        return EXIT_FAILURE;
    }
    runEventsFor(1s);
    AppState &state = bench.shell().appState();
    const qint64 before = residentBytes();

    // The showing's part ends as the first view built ahead begins; each view's as it is done.
    QList<qint64> marks;
    qsizetype next = 0;
    QElapsedTimer clock;
    clock.start();
    state.setSection(AppSection::Calendar);
    (void)LoopPauseProbe().runUntil([&] {
        if (clock.elapsed() > 60'000)
            return true;
        if (marks.isEmpty()) {
            if (std::ranges::any_of(aheadModes, [&](CalendarMode mode) { return isBuilding(loaders[int(mode)]); }))
                marks.append(residentBytes());
            return false;
        }
        for (const CalendarMode mode : aheadModes)
            if (isBuilt(loaders[int(mode)]) && next < qsizetype(aheadModes.size())
                && aheadModes[size_t(next)] == mode) {
                marks.append(residentBytes());
                ++next;
            }
        return next == qsizetype(aheadModes.size());
    });
    if (next != qsizetype(aheadModes.size())) {
        std::fprintf(stderr, "the calendar's modes were not built ahead in the expected order\n");
        return EXIT_FAILURE;
    }
    runEventsFor(1s);
    const qint64 allBuilt = residentBytes();
    for (const CalendarMode mode : everyMode) {
        state.setCalendarMode(mode);
        runEventsFor(1s);
    }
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
