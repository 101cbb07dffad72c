#include "bench/peers/taskwarriorhome.h"
#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "bench/support/residentsize.h"
#include "bench/support/virtualx.h"
#include "bench/window/desktopsession.h"
#include "bench/window/xdrawingwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Measures a start as a user makes one: the installed program, started as a new process with no
// arguments on an X server where a window manager and a session bus run, in a home of its own
// over a store of 10,000, 100,000 and 300,000 generated tasks. It is watched from outside, as a
// screen recorder would: the first frame is the first drawing into its window, "settled" the last
// drawing before the window is quiet for 300 ms, both from the moment the process was started.
// Its resident memory is read once it has also stopped using the processor, the work it
// defers past its first frame done. Each size starts once unmeasured (a user's caches are warm),
// then five times. Right after each of those starts, where Taskwarrior is installed, its `task next`
// runs over the same tasks (imported once, each run on a fresh copy, as bench_taskwarrior runs it),
// so the two are compared in the same minutes, under the same load.
//
// bench_realstart [task count...]: the counts replace the three. It always runs on a virtual X
// server of its own (xvfb-run), the window drawn through the xcb platform in software.
namespace {
constexpr int defaultTaskCounts[] = { 10'000, 100'000, 300'000 };
constexpr int runs = 5;
constexpr auto generatorVariable = "QUORVALE_REALSTART_GENERATOR";
constexpr auto onVirtualXVariable = "QUORVALE_REALSTART_ON_X";
constexpr auto quiet = 300ms;
constexpr auto frameLimit = 60s;
constexpr auto peerImportLimit = 120s;
using Clock = XDrawingWatch::Clock;

struct StartFigures {
    double firstFrame = 0;
    double settled = 0;
    double processorUntilQuiet = 0;
    double residentMiB = 0;
};

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The processor time the process has used, every thread counted, in clock ticks.
qint64 processorTicksOf(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // Fields 14 and 15, user and system time; the command name before them may hold spaces.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Waits until the process has used no processor time for half a second (at most 20 seconds).
void waitUntilIdle(qint64 pid)
{
    constexpr auto sample = 100ms;
    constexpr int idleSamples = 5;
    qint64 ticks = processorTicksOf(pid);
    int idle = 0;
    for (auto waited = 0ms; idle < idleSamples && waited < 20s; waited += sample) {
        QThread::msleep(sample.count());
        const qint64 now = processorTicksOf(pid);
        idle = now == ticks ? idle + 1 : 0;
        ticks = now;
    }
}

// Taskwarrior's `task next` over the tasks of a size, run beside the starts; none when it can't run,
// with why not.
class PeerReport {
public:
    explicit PeerReport(int taskCount)
    {
        if (TaskwarriorHome::program().isEmpty()) {
            m_failure = u"Taskwarrior is not installed (command `task`, Debian package taskwarrior)"_s;
            return;
        }
        m_home.emplace();
        const TaskwarriorHome::Import import = m_home->importPlanner(importedData, taskCount, peerImportLimit);
        m_failure = m_home->isValid() ? import.failure : u"no temporary home for Taskwarrior could be made"_s;
    }

    // One run on a fresh copy of the imported tasks.
    void runOnce()
    {
        if (!m_failure.isEmpty())
            return;
        const CommandRun run =
            m_home->copyData(importedData, runData) ? m_home->run(runData, { u"next"_s }) : CommandRun {};
        if (!run.succeeded()) {
            m_failure = u"`task next` failed (exit code %1)"_s.arg(run.exitCode);
            return;
        }
        m_seconds.append(run.seconds);
        m_peakMiB.append(run.peakMiB);
    }

    void print(int taskCount) const
    {
        if (m_failure.isEmpty())
            std::printf("%8d tasks: `task next` %.3f s, peak %.1f MiB\n", taskCount, medianOf(m_seconds),
                        medianOf(m_peakMiB));
        else
            std::printf("%8d tasks: `task next` not measured, as %s\n", taskCount, qPrintable(m_failure));
    }

private:
    static inline const QString importedData = u"imported"_s;
    static inline const QString runData = u"run"_s;
    std::optional<TaskwarriorHome> m_home;
    QString m_failure;
    QList<double> m_seconds, m_peakMiB;
};

// Quits the application as a logout does, so the next start finds the store as a user leaves it.
void quit(QProcess &application)
{
    application.terminate();
    if (!application.waitForFinished(30'000)) {
        std::fprintf(stderr, "the application did not quit within 30 s\n");
        application.kill();
        application.waitForFinished();
    }
}

// The figures of one start, or none with why not.
std::optional<StartFigures> measureStart(XDrawingWatch &display, const QProcessEnvironment &environment,
                                         QString *failure)
{
    QProcess application;
    application.setProcessEnvironment(environment);
    // What the program logs goes to the session's journal on a desktop; here nowhere.
    application.setStandardOutputFile(QProcess::nullDevice());
    application.setStandardErrorFile(QProcess::nullDevice());
    const Clock::time_point started = Clock::now();
    application.start(QStringLiteral(QUORVALE_INSTALLED_PROGRAM), {});
    if (!application.waitForStarted()) {
        *failure = u"%1 did not start"_s.arg(QStringLiteral(QUORVALE_INSTALLED_PROGRAM));
        return std::nullopt;
    }
    const qint64 pid = application.processId();
    const std::optional<Clock::time_point> firstFrame = display.nextDrawing(pid, started + frameLimit);
    if (!firstFrame) {
        *failure = u"a start drew no window within %1 s"_s.arg(frameLimit.count());
        quit(application);
        return std::nullopt;
    }
    Clock::time_point settled = *firstFrame;
    while (const std::optional<Clock::time_point> next = display.nextDrawing(pid, settled + quiet)) {
        settled = *next;
        if (settled - started > frameLimit)
            break;
    }
    StartFigures figures;
    figures.firstFrame = secondsBetween(started, *firstFrame);
    figures.settled = secondsBetween(started, settled);
    figures.processorUntilQuiet = double(processorTicksOf(pid)) / double(sysconf(_SC_CLK_TCK));
    waitUntilIdle(pid);
    figures.residentMiB = double(residentBytesOf(pid)) / (1024.0 * 1024.0);
    quit(application);
    return figures;
}

// What a desktop session hands the program: the display, the session's bus, the home. Nothing
// names a platform or a folder of the program's own.
QProcessEnvironment sessionEnvironment(const QString &busAddress)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(QString::fromLatin1(onVirtualXVariable));
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    environment.insert(u"XDG_SESSION_TYPE"_s, u"x11"_s);
    return environment;
}

// Makes the temporary folder the home of this process and the programs it starts, the folders
// of the desktop's standards below it, as a new account has them.
bool moveHomeTo(const QTemporaryDir &home)
{
    const QDir folder(home.path());
    const QString runtime = folder.filePath(u"runtime"_s);
    if (!folder.mkpath(u"runtime"_s)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    qunsetenv("QUORVALE_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath(u".config"_s).toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.filePath(u".local/share"_s).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", folder.filePath(u".cache"_s).toLocal8Bit());
    qputenv("XDG_STATE_HOME", folder.filePath(u".local/state"_s).toLocal8Bit());
    return true;
}

// In a process of its own, on no display, where a user's store would be.
int generateStore(int argc, char **argv)
{
    const int taskCount = argc > 1 ? std::atoi(argv[1]) : 0;
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    return bench.openGeneratedStore(taskCount) ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Prints the medians over the runs, or the reason the size was not measured.
void measure(XDrawingWatch &display, const DesktopSession &session, int taskCount)
{
    QTemporaryDir home;
    if (!home.isValid() || !moveHomeTo(home)) {
        std::printf("%8d tasks: not measured, as no home folder could be made\n", taskCount);
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!runAsChild(QCoreApplication::applicationFilePath().toLocal8Bit().constData(), generatorVariable,
                    { QString::number(taskCount) })) {
        std::printf("%8d tasks: not measured, as the store could not be generated in its folder\n", taskCount);
        return;
    }
    PeerReport peer(taskCount);
    const QProcessEnvironment environment = sessionEnvironment(session.busAddress());
    QList<double> firstFrames, settled, processor, resident;
    for (int run = 0; run <= runs; ++run) {
        QString failure;
        const std::optional<StartFigures> figures = measureStart(display, environment, &failure);
        if (!figures) {
            std::printf("%8d tasks: not measured, as %s\n", taskCount, qPrintable(failure));
            return;
        }
        if (run == 0)
            continue;
        peer.runOnce();
        firstFrames.append(figures->firstFrame);
        settled.append(figures->settled);
        processor.append(figures->processorUntilQuiet);
        resident.append(figures->residentMiB);
    }
    std::printf("%8d tasks: first frame %.3f s, settled %.3f s, resident %.1f MiB; processor %.3f s until the window "
                "went quiet "
                "(medians of %d starts)\n",
                taskCount, medianOf(firstFrames), medianOf(settled), medianOf(resident), medianOf(processor), runs);
    peer.print(taskCount);
    std::fflush(stdout);
}

QList<int> taskCountsOf(int argc, char **argv)
{
    QList<int> taskCounts;
    for (int i = 1; i < argc; ++i)
        taskCounts.append(std::atoi(argv[i]));
    if (taskCounts.isEmpty())
        taskCounts = QList<int>(std::begin(defaultTaskCounts), std::end(defaultTaskCounts));
    return taskCounts;
}

void printHeading()
{
    std::printf("a real start of the installed program on X (xcb on Xvfb) with a window manager (openbox), "
                "seconds from the process's start:\n");
    std::fflush(stdout);
}

// A host that can't run the starts still gets a line for each size, saying why.
int reportNotMeasured(const QList<int> &taskCounts, const QString &reason)
{
    printHeading();
    for (const int taskCount : taskCounts)
        std::printf("%8d tasks: not measured, as %s\n", taskCount, qPrintable(reason));
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(generatorVariable))
        return generateStore(argc, argv);
    const QList<int> taskCounts = taskCountsOf(argc, argv);
    if (!qEnvironmentVariableIsSet(onVirtualXVariable)) {
        qputenv(onVirtualXVariable, "1");
        rerunOnVirtualX(argc, argv);
        // Back here only when xvfb-run could not be started.
        return reportNotMeasured(
            taskCounts,
            u"no virtual X server could be started (xvfb-run: %1)"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    const QCoreApplication app(argc, argv);
    XDrawingWatch display;
    DesktopSession session;
    const QString unavailable =
        display.isReady() ? session.start() : u"the X display offers no Damage extension to watch it through"_s;
    if (!unavailable.isEmpty())
        return reportNotMeasured(taskCounts, unavailable);
    printHeading();
    // A size left out says why in its line, and the sizes after it still run.
    for (const int taskCount : std::as_const(taskCounts))
        measure(display, session, taskCount);
    return EXIT_SUCCESS;
}
