#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "bench/support/freshprocessmain.h"
#include "bench/support/residentsize.h"
#include "bench/support/threadcputime.h"
#include "bench/support/virtualx.h"
#include "platform/store/modelcontext.h"

#include <QFile>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Measures what a user waits for: from the start of the process to the first frame of the main
// window, and the resident memory at that frame, over stores of 10,000, 100,000 and 300,000
// tasks. Each store is made once; each run is a fresh process that starts as the application does.
// The processor time of each stage is printed too: on a busy machine it varies far less than the
// time on the clock. Of the launch, the main thread's part is printed apart, since the window
// waits for that part only: other threads (the store's readers, the window's preload, Qt's QML
// loader) run beside it.
//
// bench_firstframe [--xvfb] [task count...]: --xvfb runs it all again on a virtual X server
// (xvfb-run, platform xcb), where a window is drawn as on a desktop; task counts replace the three.
namespace {
constexpr int defaultTaskCounts[] = { 10'000, 100'000, 300'000 };
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_FIRSTFRAME_CHILD";

// Seconds since this process started, from the kernel's record of its start.
double secondsSinceProcessStart()
{
    QFile stat(u"/proc/self/stat"_s);
    QFile uptime(u"/proc/uptime"_s);
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    // Field 22 counts clock ticks since boot; the command name before it may hold spaces.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    const double bootSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return bootSeconds - startTicks / double(sysconf(_SC_CLK_TCK));
}

// Processor seconds the whole process has used so far, every thread counted.
double processorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int measureOneStart(int argc, char **argv)
{
    // What the process used before main(): loading and relocating the shared libraries, and the
    // static constructors.
    const double beforeMain = processorSeconds();
    const double mainThreadBeforeMain = threadCpuMs() / 1000.0;
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    QQuickWindow *window = bench.launchWindow();
    if (!window)
        return EXIT_FAILURE;
    const double launched = processorSeconds();
    const double mainThreadLaunch = threadCpuMs() / 1000.0 - mainThreadBeforeMain;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &bench.app(),
        [&bench, beforeMain, launched, mainThreadLaunch] {
            const double frame = processorSeconds();
            std::printf("%.3f %.1f %.3f %.3f %.3f %.3f\n", secondsSinceProcessStart(),
                        double(residentBytes()) / (1024.0 * 1024.0), beforeMain, launched - beforeMain,
                        mainThreadLaunch, frame - launched);
            std::fflush(stdout);
            bench.app().quit();
        },
        Qt::SingleShotConnection);
    return QApplication::exec();
}

bool makeStore(int argc, char **argv, int taskCount)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    return bench.openGeneratedStore(taskCount);
}

// The median of each figure over the runs, each taken on its own.
bool measure(const char *program, int taskCount)
{
    // Seconds to the frame, resident MiB, then processor seconds before main(), for the store,
    // services and window objects, the main thread's part of those, and from there to the frame.
    constexpr int figureCount = 6;
    QList<double> figures[figureCount];
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields = runAsChild(program, childVariable);
        if (!fields)
            return false;
        for (int figure = 0; figure < figureCount; ++figure)
            figures[figure].append(fields->value(figure).toDouble());
    }
    std::printf("%8d tasks: first frame %.3f s, resident %.1f MiB; processor %.3f s before main(), %.3f s launch "
                "to window made (%.3f s on the main thread), %.3f s to the frame (medians of %d)\n",
                taskCount, medianOf(figures[0]), medianOf(figures[1]), medianOf(figures[2]), medianOf(figures[3]),
                medianOf(figures[4]), medianOf(figures[5]), runs);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> taskCounts;
    for (int i = 1; i < argc; ++i)
        taskCounts.append(std::atoi(argv[i]));
    if (taskCounts.isEmpty())
        taskCounts = QList<int>(std::begin(defaultTaskCounts), std::end(defaultTaskCounts));
    return runInFreshProcesses(
        argc, argv, childVariable, [&] { return measureOneStart(argc, argv); }, taskCounts,
        [] {
            std::printf("first frame of the main window on %s, seconds from process start:\n", windowPlatformName());
        },
        [&](int taskCount) { return makeStore(argc, argv, taskCount); },
        [&](int taskCount) { return measure(argv[0], taskCount); });
}
