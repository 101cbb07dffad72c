#include "app/tray/traypanelwindow.h"
#include "app/window/mainwindows.h"
#include "bench/support/benchwindowapp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

// Measures what a user waits for after a click on the tray icon: from the click to the panel's
// first frame, over a store of 10,000 tasks, on each of its tabs. The window is built ahead, as the
// application does after start-up; each opening shows it with its tab brought up to date.
namespace {
constexpr int taskCount = 10'000;
constexpr int runs = 10;

// Milliseconds from the opening to the next frame the panel swaps in; -1 when it fails to open.
double openAndWaitForFrame(TrayPanelWindow &panel)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double elapsed = -1;
    timer.start();
    if (!panel.open(QRect()))
        return -1;
    QObject::connect(
        panel.window(), &QQuickWindow::frameSwapped, &loop,
        [&] {
            elapsed = double(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        },
        Qt::SingleShotConnection);
    panel.window()->requestUpdate();
    loop.exec();
    return elapsed;
}
} // namespace

int main(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv);
    if (!bench.openGeneratedStore(taskCount))
        return EXIT_FAILURE;

    MainWindows &windows = bench.windows();
    TrayPanelWindow &panel = windows.trayPanel();
    // The application builds the window a moment after start-up, before the first click.
    QElapsedTimer building;
    building.start();
    if (!panel.prepare())
        return EXIT_FAILURE;
    const double built = double(building.nsecsElapsed()) / 1e6;
    const double first = openAndWaitForFrame(panel);
    if (first < 0)
        return EXIT_FAILURE;
    panel.close();
    std::printf("tray panel first frame with %d tasks:\n  building the window ahead: %.1f ms\n"
                "  first opening: %.1f ms\n",
                taskCount, built, first);
    for (const QString &tab : { u"tasks"_s, u"calendar"_s, u"habits"_s, u"focus"_s }) {
        windows.trayPanelController().chooseTab(tab);
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            times.push_back(openAndWaitForFrame(panel));
            panel.close();
        }
        std::sort(times.begin(), times.end());
        std::printf("  %s tab: median %.1f ms, best %.1f ms, worst %.1f ms over %d openings\n", qPrintable(tab),
                    times[times.size() / 2], times.front(), times.back(), runs);
    }
    return EXIT_SUCCESS;
}
