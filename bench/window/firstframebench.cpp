#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/window/mainwindows.h"
#include "bench/support/storegenerator.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Measures what a user waits for: from the start of the process to the first frame of the main
// window over a store of 100,000 tasks, and the resident memory at that frame. The store is
// made once; each run is a fresh process that starts the way the application does.
namespace {
constexpr int taskCount = 100'000;
constexpr int runs = 3;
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

double residentMegabytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(u"VmRSS:\\s+(\\d+) kB"_s);
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toDouble() / 1024;
}

int measureOneStart(int argc, char **argv)
{
    QApplication app(argc, argv);
    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    QString error;
    if (!shell.openStore(&error)) {
        std::fprintf(stderr, "store did not open: %s\n", qPrintable(error));
        return EXIT_FAILURE;
    }
    MainWindows windows({ shell.container()->mainContext(), shell.appState(), services.settings(), services.theme(),
                          services.syncEngine(), services.defaults(), services.habitReminders(), services.focusEngine(),
                          services.groveRewarder(), services.ambientPlayer(), services.plantImages(), shell,
                          *shell.firstRun() });
    QQuickWindow *window = windows.openWindow();
    if (!window)
        return EXIT_FAILURE;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&app] {
            std::printf("%.3f %.1f\n", secondsSinceProcessStart(), residentMegabytes());
            std::fflush(stdout);
            app.quit();
        },
        Qt::SingleShotConnection);
    return QApplication::exec();
}

bool makeStore()
{
    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    QString error;
    if (!shell.openStore(&error)) {
        std::fprintf(stderr, "store did not open: %s\n", qPrintable(error));
        return false;
    }
    ModelContext &context = shell.container()->mainContext();
    StoreGenerator::populate(context, taskCount);
    services.defaults().setValue(u"onboarding.done"_s, true);
    return context.save().isOk();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsSet(childVariable))
        return measureOneStart(argc, argv);

    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    {
        QCoreApplication app(argc, argv);
        if (!makeStore())
            return EXIT_FAILURE;
    }
    std::printf("first frame with %d tasks (seconds from process start, resident MiB):\n", taskCount);
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), u"1"_s);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {});
        if (!child.waitForFinished(60'000) || child.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return EXIT_FAILURE;
        }
        std::printf("  run %d: %s", run + 1, child.readAllStandardOutput().constData());
    }
    return EXIT_SUCCESS;
}
