/*
 * Owns the open widgets and ties each one to its data, its window and its saved place. Saved
 * placements and new widgets both go through place(), which builds the controller and the QML
 * window, connects the signals and takes the widget into m_widgets. That list is what gets saved,
 * fed with new snapshots and searched for taken places. Moves are saved after a delay, adding and
 * removing at once.
 */
#include "widgets/widgetdesk.h"

#include "platform/log.h"
#include "platform/taskbarhint.h"
#include "platform/timer.h"
#include "widgets/deskplaces.h"
#include "widgets/focuswidgetcontroller.h"
#include "widgets/habitswidgetcontroller.h"
#include "widgets/swayplacement.h"
#include "widgets/todaywidgetcontroller.h"
#include "widgets/upcomingwidgetcontroller.h"
#include "widgets/widgetstyle.h"
#include "widgets/widgettimeline.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// What windows may take of the screen; a desk without a screen is taken to be a small one.
QRect availableArea(const QScreen *screen)
{
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}
} // namespace

WidgetDesk::WidgetDesk(QQmlEngine &engine, WidgetTimeline &timeline, WidgetStyle &style,
                       WidgetViewController::LinkOpener openLink, QString placementsPath, TimerSource &timers,
                       SwayPlacement *sway, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_timeline(timeline)
    , m_style(style)
    , m_openLink(std::move(openLink))
    , m_placementsPath(std::move(placementsPath))
    , m_saveTimer(timers.createTimer())
    , m_sway(sway)
{
    // A drag moves the window through many places; only where it comes to rest is saved.
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(500ms);
    connect(m_saveTimer.get(), &Timer::timeout, this, &WidgetDesk::save);
    connect(&m_timeline, &WidgetTimeline::entryChanged, this, [this] {
        for (const auto &widget : m_widgets)
            widget->controller().setSnapshot(m_timeline.entry().snapshot);
    });
}

WidgetDesk::~WidgetDesk()
{
    // A move made within the last 500 ms is still waiting for the timer. It is written here, while
    // m_widgets still exists for placements() to read.
    if (m_saveTimer->isActive())
        save();
}

std::unique_ptr<WidgetViewController> WidgetDesk::createController(WidgetKind kind,
                                                                   WidgetViewController::LinkOpener openLink)
{
    switch (kind) {
    case WidgetKind::Today:
        return std::make_unique<TodayWidgetController>(std::move(openLink));
    case WidgetKind::Upcoming:
        return std::make_unique<UpcomingWidgetController>(std::move(openLink));
    case WidgetKind::Habits:
        return std::make_unique<HabitsWidgetController>(std::move(openLink));
    case WidgetKind::Focus:
        return std::make_unique<FocusWidgetController>(std::move(openLink));
    }
    return nullptr;
}

void WidgetDesk::restore()
{
    // Uses place() rather than add(), so the widgets keep their saved ids and positions, the file
    // isn't rewritten for each one, and the signal comes once at the end.
    for (const WidgetPlacement &placement : WidgetPlacements::load(m_placementsPath))
        place(placement);
    Q_EMIT widgetsChanged();
}

DeskWidget *WidgetDesk::add(WidgetKind kind, std::optional<WidgetFamily> family)
{
    const QList<WidgetFamily> offered = WidgetKinds::families(kind);
    // A size the kind doesn't offer is refused before anything is created or saved; no size at all
    // means the first one offered.
    if (family && !offered.contains(*family))
        return nullptr;
    const WidgetFamily size = family.value_or(offered.first());
    // The free position is worked out before the new widget joins m_widgets, so it doesn't count
    // itself as taken. The result is null when the window could not be opened.
    DeskWidget *widget = place({ QUuid::createUuid(), kind, size, freePosition(size) });
    save();
    Q_EMIT widgetsChanged();
    return widget;
}

DeskWidget *WidgetDesk::place(const WidgetPlacement &placement)
{
    auto widget = std::make_unique<DeskWidget>(
        placement, createController(placement.kind, m_openLink),
        [this](const DeskWidget &resized, QSize size) { return resizedPosition(resized, size); });
    // Set before the QML object is created, so its first bindings already read real data.
    widget->controller().setSnapshot(m_timeline.entry().snapshot);
    QQmlComponent component(&m_engine, QUrl(u"qrc:/qt/qml/QuorvaleWidgets/qml/WidgetWindow.qml"_s));
    std::unique_ptr<QObject> created(
        component.createWithInitialProperties({ { u"deskWidget"_s, QVariant::fromValue(widget.get()) },
                                                { u"controller"_s, QVariant::fromValue(&widget->controller()) },
                                                { u"widgetStyle"_s, QVariant::fromValue(&m_style) } }));
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window) {
        qCWarning(lcApp).noquote() << "could not open a widget window:" << component.errorString();
        // Nothing has reached m_widgets yet: whatever was created is destroyed on return, before
        // the widget and controller it was given.
        return nullptr;
    }
    // The widget owns the window from here on, so the QML engine's garbage collector must not
    // delete it too.
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    widget->setWindow(std::unique_ptr<QQuickWindow>(static_cast<QQuickWindow *>(created.release())));
    TaskbarHint::skip(*window);
    // A widget coming back at a start or added from a menu leaves the keyboard with the user's
    // window: Qt's xcb platform then asks the window manager not to focus it at mapping (sway is
    // asked by its own rule). A click still gives it the keys.
    window->setProperty("_q_showWithoutActivating", true);
    window->show();
    if (m_sway) {
        // Sway centres a window again when it takes a new size.
        m_sway->place(*widget);
        connect(widget.get(), &DeskWidget::familyChanged, m_sway,
                [sway = m_sway, raw = widget.get()] { sway->place(*raw); });
    }
    connect(widget.get(), &DeskWidget::placementChanged, m_saveTimer.get(), qOverload<>(&Timer::start));
    // Runs at once, unlike the removal below, since adding doesn't destroy the widget that asks.
    connect(widget.get(), &DeskWidget::addRequested, this, [this](WidgetKind kind) { add(kind); });
    // Queued: the widget asking to go is still inside its own signal.
    connect(
        widget.get(), &DeskWidget::removeRequested, this, [this, raw = widget.get()] { remove(raw); },
        Qt::QueuedConnection);
    // Moving the pointer leaves the widget where it is in memory, so the raw pointers captured
    // above still hold.
    m_widgets.push_back(std::move(widget));
    return m_widgets.back().get();
}

void WidgetDesk::remove(DeskWidget *widget)
{
    // The pointer is compared but not followed: two queued requests from one widget bring a second
    // call here after the first has destroyed it, and that call must find nothing.
    const auto found = std::find_if(m_widgets.begin(), m_widgets.end(),
                                    [widget](const auto &placed) { return placed.get() == widget; });
    if (found == m_widgets.end())
        return;
    m_widgets.erase(found);
    // Saved after the erase, as the file is written from what m_widgets still holds.
    save();
    Q_EMIT widgetsChanged();
}

QList<DeskWidget *> WidgetDesk::widgets() const
{
    QList<DeskWidget *> widgets;
    for (const auto &widget : m_widgets)
        widgets.append(widget.get());
    return widgets;
}

QList<WidgetPlacement> WidgetDesk::placements() const
{
    QList<WidgetPlacement> placements;
    for (const auto &widget : m_widgets)
        placements.append(widget->placement());
    return placements;
}

void WidgetDesk::save()
{
    // This write covers whatever change was waiting, so the pending one is dropped.
    m_saveTimer->stop();
    if (!WidgetPlacements::save(m_placementsPath, placements()))
        qCWarning(lcApp).noquote() << "could not save the widgets' places in" << m_placementsPath;
}

QList<QRect> WidgetDesk::takenPlaces(const DeskWidget *except) const
{
    QList<QRect> taken;
    for (const auto &widget : m_widgets) {
        const WidgetPlacement &placement = widget->placement();
        // A widget being resized must not find its own present rectangle in its way.
        if (widget.get() == except)
            continue;
        // Where the window lies, unless it is still on its way to its place (sway) or the
        // compositor tells no window where it is (Wayland).
        if (widget->window() && widget->window()->isVisible() && !widget->isPlaceHeld()
            && QGuiApplication::platformName() != u"wayland"_s)
            taken.append(widget->window()->geometry());
        else if (placement.position)
            taken.append(QRect(*placement.position, WidgetKinds::size(placement.family)));
    }
    return taken;
}

QPoint WidgetDesk::freePosition(WidgetFamily family) const
{
    return DeskPlaces::freePosition(availableArea(QGuiApplication::primaryScreen()), takenPlaces(),
                                    WidgetKinds::size(family));
}

QPoint WidgetDesk::resizedPosition(const DeskWidget &widget, QSize size) const
{
    const QRect current = widget.window()->geometry();
    // The screen under the window's centre counts, not the one under its corner. A window 300 wide
    // at x 1900 has its centre at 2049, so beside a screen 1920 wide it belongs to the next one.
    // With the centre off every screen, the window's own screen is used.
    const QScreen *screen = QGuiApplication::screenAt(current.center());
    return DeskPlaces::resizedPosition(availableArea(screen ? screen : widget.window()->screen()), takenPlaces(&widget),
                                       current, size);
}
