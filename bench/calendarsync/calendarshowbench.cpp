#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "bench/support/eventgenerator.h"
#include "bench/support/framewatch.h"
#include "bench/support/freshprocessmain.h"
#include "bench/support/itemsearch.h"
#include "bench/support/looppauseprobe.h"
#include "bench/support/virtualx.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

// Measures what a user waits for the first time the calendar is shown: the window started as the
// application starts, on Tasks, over 5,000 imported events (200 on today, 48 a day around it),
// and Ctrl+2 into the calendar's Month, timed to the window's first frame that changes and to the
// last before it goes quiet, with the month complete; and the longest the main thread went
// without taking input in the 2 s on Tasks before, while the calendar is built hidden. Each run
// is a fresh process, as only a process's first showing builds the section.
//
// bench_calendarshow [--xvfb] [--reduced-motion]: --xvfb runs it on a virtual X server, where the
// goals are judged; --reduced-motion turns the window's animations off.
namespace {
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_CALENDARSHOW_CHILD";

// Prints the first showing's first and last change, and the longest pause on Tasks before it; a
// last change of -1 when the window then doesn't show the month.
int measureOneRun(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    QQuickWindow *window = bench.launchActiveWindow(wantsReducedMotion(argc, argv));
    if (!window)
        return EXIT_FAILURE;
    QElapsedTimer onTasks;
    onTasks.start();
    const double longestPause = LoopPauseProbe().runUntil([&onTasks] { return onTasks.elapsed() >= 2000; });
    FrameTimes times = watchFrames(*window, [window] { QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier); });
    QQuickItem *content = namedItem(window->contentItem(), u"calendarContent"_s);
    if (!content || countVisible(content, u"calendarMonthView"_s) != 1 || countVisible(content, u"monthCell"_s) == 0)
        times.lastChange = -1;
    std::printf("%.2f %.2f %.2f\n", times.firstChange, times.lastChange, longestPause);
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

// A store the application left on Tasks, in the calendar's Month the day it was last shown.
bool makeStore(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    return bench.openEventStore();
}

bool measure(int argc, char **argv)
{
    QList<double> firstChanges;
    QList<double> completes;
    QList<double> pauses;
    const QStringList arguments =
        wantsReducedMotion(argc, argv) ? QStringList { QString::fromLatin1(reducedMotionFlag) } : QStringList {};
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields = runAsChild(argv[0], childVariable, arguments);
        if (!fields || fields->size() != 3)
            return false;
        firstChanges.append(fields->at(0).toDouble());
        completes.append(fields->at(1).toDouble());
        pauses.append(fields->at(2).toDouble());
    }
    if (std::ranges::min(completes) < 0) {
        std::fprintf(stderr, "Ctrl+2 did not end in the calendar's month\n");
        return false;
    }
    std::printf("the calendar's first showing (Ctrl+2 from Tasks into Month) in the 1280x800 window on %s%s, %d "
                "imported events (%d on today, %d a day around it), medians of %d processes: first change %.1f ms, "
                "complete %.1f ms (worst %.1f ms)\n",
                windowPlatformName(), wantsReducedMotion(argc, argv) ? ", reduced motion" : "",
                EventGenerator::totalEvents, EventGenerator::eventsToday, EventGenerator::eventsPerDay, runs,
                medianOf(firstChanges), medianOf(completes), std::ranges::max(completes));
    std::printf("  the longest pause of the main thread in the 2 s on Tasks before, while the calendar is built "
                "hidden: median %.1f ms (worst %.1f ms)\n",
                medianOf(pauses), std::ranges::max(pauses));
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    return runInFreshProcesses(
        argc, argv, childVariable, [&] { return measureOneRun(argc, argv); }, [&] { return makeStore(argc, argv); },
        [&] { return measure(argc, argv); });
}
