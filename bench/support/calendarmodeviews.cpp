#include "bench/support/calendarmodeviews.h"

#include "bench/support/itemsearch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
constexpr int modeCount = int(CalendarModes::all.size());

// Whether the window's engine still makes objects in slices between frames.
bool isIncubating(QQuickWindow &window)
{
    const QQmlEngine *engine = qmlEngine(window.contentItem());
    const QQmlIncubationController *incubation = engine ? engine->incubationController() : nullptr;
    return incubation && incubation->incubatingObjectCount() > 0;
}

// Runs the loop until `done` holds, checking on each turn; false when the deadline came first.
bool runUntil(const QDeadlineTimer &deadline, const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    ticker.start(0);
    if (!done() && !deadline.hasExpired())
        loop.exec();
    return done();
}

// Asks the window for a frame and runs the loop until it is drawn and what it told of is handled.
bool drawOneFrame(QQuickWindow &window, const QDeadlineTimer &deadline)
{
    bool drawn = false;
    const QMetaObject::Connection frames = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; }, Qt::QueuedConnection);
    window.update();
    const bool ok = runUntil(deadline, [&drawn] { return drawn; });
    QObject::disconnect(frames);
    QCoreApplication::processEvents();
    return ok;
}
} // namespace

QList<QQuickItem *> calendarModeLoaders(QQuickWindow &window)
{
    QList<QQuickItem *> loaders(modeCount, nullptr);
    QQuickItem *views = namedItem(window.contentItem(), u"calendarModeView"_s);
    if (!views)
        return loaders;
    for (QQuickItem *child : views->childItems()) {
        const QVariant index = child->property("index");
        if (child->inherits("QQuickLoader") && index.isValid() && index.toInt() >= 0 && index.toInt() < modeCount)
            loaders[index.toInt()] = child;
    }
    return loaders;
}

bool isModeViewBuilt(const QQuickItem *loader)
{
    return loader && loader->property("item").value<QQuickItem *>() != nullptr
        && loader->property("status").toInt() == 1;
}

bool isModeViewBuilding(const QQuickItem *loader)
{
    return loader && loader->property("active").toBool() && !isModeViewBuilt(loader);
}

bool waitForBuildsDone(QQuickWindow &window, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    // A frame can start new builds (a column's blocks as its viewport is known): until one passes
    // with none.
    do {
        if (!runUntil(deadline, [&window] { return !isIncubating(window); }) || !drawOneFrame(window, deadline))
            return false;
    } while (isIncubating(window));
    return true;
}

namespace {
// Runs the loop until the views that `built` asks about are built, and their building is done.
bool waitForViewsBuilt(QQuickWindow &window, std::chrono::milliseconds limit,
                       const std::function<bool(const QList<QQuickItem *> &)> &built)
{
    const QDeadlineTimer deadline(limit);
    const auto viewsBuilt = [&] { return built(calendarModeLoaders(window)); };
    return runUntil(deadline, viewsBuilt)
        && waitForBuildsDone(window, std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())))
        && viewsBuilt();
}
} // namespace

bool waitForModeViewBuilt(QQuickWindow &window, CalendarMode mode, std::chrono::milliseconds limit)
{
    return waitForViewsBuilt(
        window, limit, [mode](const QList<QQuickItem *> &loaders) { return isModeViewBuilt(loaders[int(mode)]); });
}

bool waitForEveryModeViewBuilt(QQuickWindow &window, std::chrono::milliseconds limit)
{
    return waitForViewsBuilt(window, limit, [](const QList<QQuickItem *> &loaders) {
        return std::ranges::all_of(loaders, isModeViewBuilt);
    });
}
