#include "app/window/mainwindows.h"
#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"
#include "platform/timer.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Measures the application's quit over 100,000 tasks with one edit unsaved: from the request to
// quit until the process is gone, with its steps as main() takes them (the loop ending with the
// last save, the windows going, the store closing, the rest of the process). Each run is a fresh
// process that starts as the application does, shows its window, edits one task and quits; the
// windows leave the screen at once and are freed; the records are either freed one by one or, as
// the application does, left to the process exit.
namespace {
constexpr int taskCount = 100'000;
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_QUIT_CHILD";
constexpr auto leaveToExitArgument = "--leave-records-to-exit";

// The same clock in every process.
qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints the quit's start on the monotonic clock, which the parent reads again once the process
// is gone, then the steps in milliseconds.
int measureOneQuit(int argc, char **argv, bool leaveRecordsToExit)
{
    QElapsedTimer step;
    qint64 quitStart = 0;
    std::array<double, 4> milliseconds {};
    {
        BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
        QQuickWindow *window = bench.launchWindow();
        if (!window)
            return EXIT_FAILURE;
        bench.shell().startServicesAfterFirstFrame(window, TimerSource::system());
        // The services start after the first frame; the edit comes once they have, and the quit
        // before autosave would have written it.
        QTimer::singleShot(1s, &bench.app(), [&] {
            bench.context().fetch<TaskItem>().takeValue().constFirst()->setTitle(u"Edited before the quit"_s);
            QTimer::singleShot(100ms, &bench.app(), [&] {
                quitStart = monotonicNanoseconds();
                step.start();
                QApplication::quit();
            });
        });
        (void)QApplication::exec();
        milliseconds[0] = double(step.nsecsElapsed()) / 1e6;
        step.start();
        bench.windows().leaveScreen();
        milliseconds[1] = double(step.nsecsElapsed()) / 1e6;
        step.start();
        bench.closeWindows();
        milliseconds[2] = double(step.nsecsElapsed()) / 1e6;
        step.start();
        if (leaveRecordsToExit)
            bench.shell().closeStoreForExit();
    }
    // The store closed here or with the shell, and the services and the application object.
    milliseconds[3] = double(step.nsecsElapsed()) / 1e6;
    std::printf("%lld %.2f %.2f %.2f %.2f\n", quitStart, milliseconds[0], milliseconds[1], milliseconds[2],
                milliseconds[3]);
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

bool makeStore(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    return bench.openGeneratedStore(taskCount);
}

// The medians of the runs, each step on its own; the total in milliseconds.
std::optional<double> measure(const char *program, bool leaveRecordsToExit)
{
    QList<double> totals;
    std::array<QList<double>, 4> steps;
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields =
            runAsChild(program, childVariable,
                       leaveRecordsToExit ? QStringList { QString::fromLatin1(leaveToExitArgument) } : QStringList {});
        if (!fields)
            return std::nullopt;
        const qint64 gone = monotonicNanoseconds();
        totals.append(double(gone - fields->value(0).toLongLong()) / 1e6);
        for (size_t s = 0; s < steps.size(); ++s)
            steps[s].append(fields->value(qsizetype(s) + 1).toDouble());
    }
    std::printf("%-26s %6.1f ms until the process is gone (loop and last save %.1f, windows off the screen %.1f, "
                "windows freed %.1f, store and the rest of main %.1f; medians of %d)\n",
                leaveRecordsToExit ? "records left to the exit:" : "records freed one by one:", medianOf(totals),
                medianOf(steps[0]), medianOf(steps[1]), medianOf(steps[2]), medianOf(steps[3]), runs);
    std::fflush(stdout);
    return medianOf(totals);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable)) {
        const bool leave = argc > 1 && qstrcmp(argv[1], leaveToExitArgument) == 0;
        return measureOneQuit(argc, argv, leave);
    }

    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    if (!makeStore(argc, argv))
        return EXIT_FAILURE;
    std::printf("quitting with one edit unsaved, %d tasks:\n", taskCount);
    const std::optional<double> freed = measure(argv[0], false);
    const std::optional<double> left = freed ? measure(argv[0], true) : std::nullopt;
    if (!left)
        return EXIT_FAILURE;
    std::printf("left to the exit / freed one by one: %.2f\n", *left / *freed);
    return EXIT_SUCCESS;
}
