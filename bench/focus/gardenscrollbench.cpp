#include "app/focus/grovegardencontroller.h"
#include "app/focus/pomodorocontroller.h"
#include "app/plantartview.h"
#include "bench/support/benchwindowapp.h"
#include "core/models/focussession.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/groverewarder.h"
#include "core/services/shell/appstate.h"
#include "core/support/plantart/plantimagecache.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

// Measures what a user feels when they scroll a large garden: the time from each scroll step to
// the frame that shows it, over the whole garden from top to bottom, and how many plant views
// exist meanwhile (only those on screen should). The sessions are spread over two years and
// every species, finished and given up, as a long-time user's would be.
namespace {
constexpr int defaultSessionCount = 5'000;
// About what one notch of a mouse wheel moves.
constexpr qreal stepPixels = 40;

void seedSessions(ModelContext &context, int count)
{
    const QList<PlantSpecies> &species = ForestCatalog::plants();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        auto *session = context.insert(new FocusSession(now.addSecs(-qint64(i) * 12'600), u"focus"_s));
        const bool completed = i % 9 != 0;
        session->setDurationSeconds(completed ? 600 + (i % 6) * 600 : 300 + i % 900);
        session->setCompleted(completed);
        session->setWithered(!completed);
        session->setPlantID(species[i % species.size()].id);
        session->setSubjectName(i % 3 == 0 ? u"Math"_s : u"Reading"_s);
    }
}

// Milliseconds from a change of the garden's scroll position to the next frame the window swaps in.
double scrollAndWaitForFrame(QQuickWindow &window, QQuickItem &grid, qreal contentY)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double elapsed = -1;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            elapsed = double(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        },
        Qt::SingleShotConnection);
    timer.start();
    grid.setProperty("contentY", contentY);
    window.requestUpdate();
    loop.exec();
    return elapsed;
}

// Delegates hang in the item tree, not the object tree.
qsizetype plantViewsAlive(QQuickItem &grid)
{
    qsizetype views = 0;
    QList<QQuickItem *> pending { &grid };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        views += qobject_cast<PlantArtView *>(item) != nullptr;
        pending.append(item->childItems());
    }
    return views;
}
} // namespace

int main(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv);
    // Another size may be given as the first argument; the runner's own options are not one.
    bool sized = false;
    const int askedCount = bench.app().arguments().value(1).toInt(&sized);
    const int sessionCount = sized && askedCount > 0 ? askedCount : defaultSessionCount;
    if (!bench.openStore())
        return EXIT_FAILURE;
    ModelContext &context = bench.context();
    seedSessions(context, sessionCount);
    if (!context.save().isOk())
        return EXIT_FAILURE;
    bench.services().groveRewarder().install(*bench.shell().container());

    QQuickWindow *window = bench.openWindow();
    if (!window)
        return EXIT_FAILURE;
    window->resize(1200, 800);
    window->show();
    bench.shell().appState().setSection(AppSection::Pomodoro);
    QCoreApplication::processEvents();
    auto *frame = window->findChild<PomodoroController *>();
    if (!frame) {
        std::fprintf(stderr, "the focus section was not found\n");
        return EXIT_FAILURE;
    }
    // The garden is built when its tab is first shown.
    frame->setTab(PomodoroController::GroveTab);
    GroveGardenController *garden = nullptr;
    QQuickItem *grid = nullptr;
    QElapsedTimer building;
    building.start();
    while ((!garden || !grid) && building.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        garden = window->findChild<GroveGardenController *>();
        grid = window->findChild<QQuickItem *>(u"gardenGrid"_s);
    }
    if (!garden || !grid) {
        std::fprintf(stderr, "the garden was not found\n");
        return EXIT_FAILURE;
    }
    garden->setRange(GroveGardenController::All);
    scrollAndWaitForFrame(*window, *grid, 0);

    const qreal bottom = grid->property("contentHeight").toReal() - grid->height();
    std::vector<double> times;
    qsizetype mostViews = 0;
    for (int step = 1; step * stepPixels <= bottom; ++step) {
        times.push_back(scrollAndWaitForFrame(*window, *grid, step * stepPixels));
        mostViews = std::max(mostViews, plantViewsAlive(*grid));
    }
    if (times.empty()) {
        std::fprintf(stderr, "the garden does not scroll\n");
        return EXIT_FAILURE;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const auto percentile = [&sorted](double p) {
        return sorted[std::min(sorted.size() - 1, size_t(p * sorted.size()))];
    };
    std::printf("garden of %d plants, scrolled top to bottom in %zu steps of %.0f px (1200 x 800 window):\n",
                sessionCount, times.size(), stepPixels);
    std::printf("  frame after a step: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n", percentile(0.5),
                percentile(0.95), sorted.back());
    std::printf("  plant views alive at most: %lld of %d; distinct pictures drawn: %lld\n",
                static_cast<long long>(mostViews), sessionCount,
                static_cast<long long>(bench.services().plantImages().count()));
    return EXIT_SUCCESS;
}
