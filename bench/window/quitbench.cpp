#include "app/applicationquit.h"
#include "app/window/mainwindows.h"
#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"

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
// quit until the process is gone. Each run is a fresh process that starts as the application
// does, shows its window, edits one task and quits, either as the application does (the quit
// writes and releases everything, then ends the process with every object alive) or destroying
// every object in turn: the windows, then the store closed for the exit, then the services and
// the application object, with the time of each step.
namespace {
constexpr int taskCount = 100'000;
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_QUIT_CHILD";
constexpr auto destroyArgument = "--destroy-objects";

// The same clock in every process.
qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints the quit's start on the monotonic clock, which the parent reads again once the process
// is gone, then the steps in milliseconds (the application's quit has only the first: the loop).
int measureOneQuit(int argc, char **argv, bool destroyObjects)
{
    QElapsedTimer step;
    qint64 quitStart = 0;
    std::array<double, 4> milliseconds {};
    {
        BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
        QQuickWindow *window = bench.launchWindow();
        if (!window)
            return EXIT_FAILURE;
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
        const int exitCode = QApplication::exec();
        milliseconds[0] = double(step.nsecsElapsed()) / 1e6;
        if (!destroyObjects) {
            std::printf("%lld %.2f\n", quitStart, milliseconds[0]);
            ApplicationQuit::finish(bench.windows(), bench.shell(), bench.services(), exitCode,
                                    ApplicationQuit::Ending::AtOnce);
        }
        step.start();
        bench.windows().leaveScreen();
        bench.closeWindows();
        milliseconds[1] = double(step.nsecsElapsed()) / 1e6;
        step.start();
        bench.shell().closeForExit();
        milliseconds[2] = double(step.nsecsElapsed()) / 1e6;
        step.start();
    }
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

// The medians of the runs, the total and each step on its own; the total in milliseconds.
std::optional<double> measure(const char *program, bool destroyObjects)
{
    QList<double> totals;
    std::array<QList<double>, 4> steps;
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields =
            runAsChild(program, childVariable,
                       destroyObjects ? QStringList { QString::fromLatin1(destroyArgument) } : QStringList {});
        if (!fields)
            return std::nullopt;
        const qint64 gone = monotonicNanoseconds();
        totals.append(double(gone - fields->value(0).toLongLong()) / 1e6);
        for (size_t s = 0; s < steps.size(); ++s)
            steps[s].append(fields->value(qsizetype(s) + 1).toDouble());
    }
    if (destroyObjects) {
        std::printf("objects destroyed:   %6.1f ms until the process is gone (loop and last save %.1f, windows off the "
                    "screen and freed %.1f, store closed %.1f, services, application and the rest of main %.1f; "
                    "medians of %d)\n",
                    medianOf(totals), medianOf(steps[0]), medianOf(steps[1]), medianOf(steps[2]), medianOf(steps[3]),
                    runs);
    } else {
        std::printf("the application's quit: %6.1f ms until the process is gone (loop and last save %.1f; medians "
                    "of %d)\n",
                    medianOf(totals), medianOf(steps[0]), runs);
    }
    std::fflush(stdout);
    return medianOf(totals);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable)) {
        const bool destroy = argc > 1 && qstrcmp(argv[1], destroyArgument) == 0;
        return measureOneQuit(argc, argv, destroy);
    }

    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    if (!makeStore(argc, argv))
        return EXIT_FAILURE;
    std::printf("quitting with one edit unsaved, %d tasks:\n", taskCount);
    const std::optional<double> quit = measure(argv[0], false);
    const std::optional<double> destroyed = quit ? measure(argv[0], true) : std::nullopt;
    if (!destroyed)
        return EXIT_FAILURE;
    std::printf("the application's quit / objects destroyed: %.2f\n", *quit / *destroyed);
    return EXIT_SUCCESS;
}
