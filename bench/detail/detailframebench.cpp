#include "bench/support/benchwindowapp.h"
#include "bench/support/storegenerator.h"
#include "bench/support/threadcputime.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/detailscene.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

// Measures what a user waits for when they select a rich task: from the selection to the first
// frame that shows its details (200 subtasks, 500 comments, 1,000 history entries) in a store of
// 10,000 tasks. Each run first clears the selection and lets the window draw without the panel.
// The frame is drawn for real, offscreen by the software scene graph when there is no GPU, and
// each run checks that it shows the task.
namespace {
constexpr int taskCount = 10'000;
constexpr int runs = 10;

// From a change of the selection to the next frame the window swaps in: the milliseconds a user
// waits, and those the GUI thread spends, which a busy machine does not inflate.
struct FrameTime {
    double wall = -1;
    double cpu = -1;
};

FrameTime selectAndWaitForFrame(QQuickWindow &window, AppState &appState, const std::optional<QUuid> &taskID)
{
    QEventLoop loop;
    QElapsedTimer timer;
    FrameTime time;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            time.wall = double(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        },
        Qt::SingleShotConnection);
    const double cpuAtStart = threadCpuMs();
    timer.start();
    appState.setSelectedTaskID(taskID);
    window.requestUpdate();
    loop.exec();
    time.cpu = threadCpuMs() - cpuAtStart;
    return time;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Whether the panel in the window holds the task's title, so the frame timed was one of it.
bool showsTitle(const QQuickWindow &window, const QString &title)
{
    const QList<QQuickItem *> fields = window.findChildren<QQuickItem *>(u"titleField"_s);
    return std::any_of(fields.cbegin(), fields.cend(), [&title](const QQuickItem *field) {
        return field->isVisible() && field->property("text").toString() == title;
    });
}
} // namespace

int main(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv);
    if (!bench.openStore())
        return EXIT_FAILURE;
    ModelContext &context = bench.context();
    StoreGenerator::populate(context, taskCount);
    context.insert(new UserAccount(u"ann@example.com"_s, u"Ann Example"_s, u"4772FA"_s, true));
    context.insert(new UserAccount(u"ben@example.com"_s, u"Ben Example"_s, u"FF2D55"_s));
    // Other sizes may be given as arguments: subtasks comments history. Options meant for other
    // benchmark programs (the runner passes the same ones to every program) are skipped.
    QStringList args = bench.app().arguments().mid(1);
    args.removeIf([](const QString &arg) { return arg.startsWith(u"--"_s); });
    const DetailScene::Size size { args.value(0, u"200"_s).toInt(), args.value(1, u"500"_s).toInt(),
                                   args.value(2, u"1000"_s).toInt() };
    const TaskItem *richTask = DetailScene::richTask(context, size);
    const QUuid rich = richTask->id();
    if (!context.save().isOk())
        return EXIT_FAILURE;

    QQuickWindow *window = bench.openWindow();
    if (!window)
        return EXIT_FAILURE;
    window->show();
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (int run = 0; run < runs; ++run) {
        selectAndWaitForFrame(*window, bench.shell().appState(), std::nullopt);
        const FrameTime time = selectAndWaitForFrame(*window, bench.shell().appState(), rich);
        times.push_back(time.wall);
        cpuTimes.push_back(time.cpu);
        if (!showsTitle(*window, richTask->title())) {
            std::fprintf(stderr, "the frame did not show the task\n");
            return EXIT_FAILURE;
        }
        // The runs happen outside the application's event loop, which would delete the panels
        // that the selections replaced; left alive, each would still follow the shown task.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const bool software = window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::sort(times.begin(), times.end());
    std::printf("detail panel first frame, rich task (%d subtasks, %d comments, %d history entries):\n", size.subtasks,
                size.comments, size.historyEntries);
    std::printf("  median %.1f ms, best %.1f ms, worst %.1f ms over %d runs, drawn by the %s scene graph\n",
                median(times), times.front(), times.back(), runs, software ? "software" : "hardware");
    std::printf("  GUI thread busy for a median %.1f ms of it\n", median(cpuTimes));
    return EXIT_SUCCESS;
}
