#include "bench/peers/taskwarriorexport.h"
#include "bench/peers/taskwarriorhome.h"
#include "bench/support/childrun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Times Taskwarrior, a command-line task list, over the tasks the window benchmarks open: the
// same generated planner at 10,000, 100,000 and 300,000 tasks, imported once into a fresh data
// folder in a temporary home. Each of its rows sits beside ours: the default report that `task`
// alone shows first (`task next`) beside bench_firstframe's first frame, `task list` read to its
// last line, and an add, a completion and a rename beside bench_windowedit's edits. Every command
// is a new process whose output is read to its end through a pipe, timed from its start to its
// exit, with its peak resident memory as the kernel counted it for the child.
//
// A run starts from a fresh copy of the imported data folder, so every run meets the same data:
// the two reports change nothing; `task add` then adds a task, `task 1 done` completes the first
// pending task and `task 2 modify` renames the second, each in that copy only, which the next run
// replaces. The figures are medians of 5 runs. The whole program stays within 3 minutes: a size
// whose import and one run would not fit is left out, and a size whose runs would not all fit
// takes fewer; the output says so.
//
// bench_taskwarrior [task count...]: task counts replace the three.
namespace {
constexpr int defaultTaskCounts[] = { 10'000, 100'000, 300'000 };
constexpr int runs = 5;
constexpr auto budget = 170s;
constexpr auto importLimit = 120s;
const QString masterData = u"imported"_s;
const QString runData = u"run"_s;

struct Command {
    const char *label;
    QStringList arguments;
};

const Command commands[] = {
    { "task next", { u"next"_s } },
    { "task list", { u"list"_s } },
    { "task add", { u"add"_s, u"A new task"_s } },
    { "task 1 done", { u"1"_s, u"done"_s } },
    { "task 2 modify", { u"2"_s, u"modify"_s, u"A renamed task"_s } },
};
constexpr int commandCount = int(std::size(commands));

using SteadyClock = std::chrono::steady_clock;

double secondsBetween(SteadyClock::time_point from, SteadyClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void printFailure(const char *what, const CommandRun &run)
{
    std::fprintf(stderr, "%s failed (%s):\n%s\n", what,
                 run.exited ? qPrintable(u"exit code %1"_s.arg(run.exitCode)) : "it did not end on its own",
                 run.errors.constData());
}

QString installedVersion(const TaskwarriorHome &home)
{
    const CommandRun run = home.run(masterData, { u"--version"_s }, 10s);
    return run.succeeded() ? QString::fromUtf8(run.output.trimmed()) : u"(unknown version)"_s;
}

// What the runs of one size took.
struct Figures {
    QList<double> seconds[commandCount];
    QList<double> peakMiB[commandCount];
    double lastRunSeconds = 0;
};

// One run over a fresh copy of the imported data; false, with the failure printed, when a command
// failed.
bool runOnce(const TaskwarriorHome &home, Figures &figures)
{
    if (!home.copyData(masterData, runData)) {
        std::fprintf(stderr, "the imported data could not be copied\n");
        return false;
    }
    figures.lastRunSeconds = 0;
    for (int i = 0; i < commandCount; ++i) {
        const CommandRun run = home.run(runData, commands[i].arguments);
        if (!run.succeeded()) {
            printFailure(commands[i].label, run);
            return false;
        }
        figures.seconds[i].append(run.seconds);
        figures.peakMiB[i].append(run.peakMiB);
        figures.lastRunSeconds += run.seconds;
    }
    return true;
}

void printFigures(int taskCount, const Figures &figures, double importSeconds, double importPeakMiB)
{
    std::printf("%8d tasks:", taskCount);
    for (int i = 0; i < commandCount; ++i) {
        std::printf("%s %s %.3f s, peak %.1f MiB", i == 0 ? "" : ";", commands[i].label, medianOf(figures.seconds[i]),
                    medianOf(figures.peakMiB[i]));
    }
    const qsizetype runCount = figures.seconds[0].size();
    const QString runsTaken = runCount == 1 ? u"one run"_s : u"medians of %1"_s.arg(runCount);
    std::printf(" (%s%s; the import once: %.2f s, peak %.1f MiB)\n", qPrintable(runsTaken),
                runCount < runs ? ", as more runs would pass the program's 3 minutes" : "", importSeconds,
                importPeakMiB);
    std::fflush(stdout);
}

enum class Outcome { Measured, Stopped, Failed };

struct SizeResult {
    Outcome outcome = Outcome::Failed;
    double importAndRunSeconds = 0; // the import and the last run, when measured
};

SizeResult measure(int taskCount, SteadyClock::time_point programStart, double estimatedSeconds)
{
    TaskwarriorHome home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary home for Taskwarrior could be made\n");
        return {};
    }
    const double left =
        std::chrono::duration<double>(budget).count() - secondsBetween(programStart, SteadyClock::now());
    if (estimatedSeconds > left) {
        std::printf("%8d tasks: not measured, as its import and one run would take about %.0f s, past the "
                    "program's 3 minutes\n",
                    taskCount, estimatedSeconds);
        return { Outcome::Stopped };
    }

    const auto limit =
        std::min(importLimit, std::chrono::duration_cast<std::chrono::seconds>(std::chrono::duration<double>(left)));
    const TaskwarriorHome::Import import = home.importPlanner(masterData, taskCount, limit);
    if (import.timedOut) {
        std::printf("%8d tasks: not measured, as %s\n", taskCount, qPrintable(import.failure));
        return { Outcome::Stopped };
    }
    if (!import.failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(import.failure));
        return {};
    }

    Figures figures;
    for (int run = 0; run < runs; ++run) {
        if (!runOnce(home, figures))
            return {};
        const double spent = secondsBetween(programStart, SteadyClock::now());
        if (spent + figures.lastRunSeconds > std::chrono::duration<double>(budget).count())
            break;
    }
    printFigures(taskCount, figures, import.run.seconds, import.run.peakMiB);
    return { Outcome::Measured, import.run.seconds + figures.lastRunSeconds };
}

} // namespace

int main(int argc, char **argv)
{
    const auto programStart = SteadyClock::now();
    QList<int> taskCounts;
    for (int i = 1; i < argc; ++i)
        taskCounts.append(std::atoi(argv[i]));
    if (taskCounts.isEmpty())
        taskCounts = QList<int>(std::begin(defaultTaskCounts), std::end(defaultTaskCounts));
    if (TaskwarriorHome::program().isEmpty()) {
        for (const int taskCount : std::as_const(taskCounts)) {
            std::printf("%8d tasks: not measured, as Taskwarrior is not installed (command `task`, Debian package "
                        "taskwarrior)\n",
                        taskCount);
        }
        return EXIT_SUCCESS;
    }

    std::printf("Taskwarrior %s over the window benchmarks' generated tasks (a list is a project, a subtask in a "
                "project inside its parent's), each command a new process read to its end through a pipe, from its "
                "start to its exit, with TZ unset as in a desktop session; task next beside bench_firstframe's first "
                "frame, task add, done and modify beside bench_windowedit's add, complete and rename:\n",
                qPrintable(installedVersion(TaskwarriorHome())));
    std::fflush(stdout);
    // A size's import and one run take about the last size's, grown with the task count.
    SizeResult last { Outcome::Measured };
    int lastCount = 0;
    for (const int taskCount : std::as_const(taskCounts)) {
        // Every size gets its line, so a table made from the output has a cell for each.
        if (last.outcome == Outcome::Stopped) {
            std::printf("%8d tasks: not measured, as %d tasks already did not fit the program's 3 minutes\n", taskCount,
                        lastCount);
            continue;
        }
        const double estimate = lastCount > 0 ? last.importAndRunSeconds * taskCount / lastCount : 0;
        last = measure(taskCount, programStart, estimate);
        if (last.outcome == Outcome::Failed)
            return EXIT_FAILURE;
        lastCount = taskCount;
    }
    return EXIT_SUCCESS;
}
