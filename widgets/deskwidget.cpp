#include "widgets/deskwidget.h"

#include "widgets/widgetviewcontroller.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QQuickWindow>

DeskWidget::DeskWidget(const WidgetPlacement &placement, std::unique_ptr<WidgetViewController> controller,
                       ResizedPosition resizedPosition, QObject *parent)
    : QObject(parent)
    , m_placement(placement)
    , m_controller(std::move(controller))
    , m_resizedPosition(std::move(resizedPosition))
{
    m_controller->setFamily(m_placement.family);
}

DeskWidget::~DeskWidget() = default;

void DeskWidget::setWindow(std::unique_ptr<QQuickWindow> window)
{
    m_window = std::move(window);
    if (!m_window)
        return;
    fitWindow(m_placement.position);
    connect(m_window.get(), &QWindow::xChanged, this, &DeskWidget::onWindowMoved);
    connect(m_window.get(), &QWindow::yChanged, this, &DeskWidget::onWindowMoved);
}

// A widget has one size per family. Window managers hold a window to the size hints it had when
// the resize was asked for, so the hints first open up to both sizes and close on the new one
// after it. A new place goes with the new size, so the window never shows where it would cover
// another widget.
void DeskWidget::fitWindow(std::optional<QPoint> position)
{
    const QSize size = WidgetKinds::size(m_placement.family);
    m_window->setMinimumSize(m_window->minimumSize().boundedTo(size));
    m_window->setMaximumSize(m_window->maximumSize().expandedTo(size));
    if (position)
        m_window->setGeometry(QRect(*position, size));
    else
        m_window->resize(size);
    m_window->setMinimumSize(size);
    m_window->setMaximumSize(size);
}

quint64 DeskWidget::holdPlace()
{
    m_placeHeld = true;
    return ++m_hold;
}

void DeskWidget::releasePlace(quint64 hold, std::optional<QPoint> usersPlace)
{
    if (!holdsPlace(hold))
        return;
    m_placeHeld = false;
    if (usersPlace && usersPlace != m_placement.position) {
        m_placement.position = usersPlace;
        Q_EMIT placementChanged();
    }
}

void DeskWidget::startMove()
{
    m_placeHeld = false;
    if (m_window)
        m_window->startSystemMove();
}

void DeskWidget::onWindowMoved()
{
    // A Wayland compositor tells no window where it is: the place it had stays the saved one.
    if (m_placeHeld || !m_window->isVisible() || m_placement.position == m_window->position()
        || QGuiApplication::platformName() == u"wayland")
        return;
    m_placement.position = m_window->position();
    Q_EMIT placementChanged();
}

int DeskWidget::width() const
{
    return WidgetKinds::size(m_placement.family).width();
}

int DeskWidget::height() const
{
    return WidgetKinds::size(m_placement.family).height();
}

QVariantList DeskWidget::sizeChoices() const
{
    QVariantList choices;
    for (WidgetFamily family : WidgetKinds::families(m_placement.kind)) {
        choices.append(QVariant::fromValue(DeskSizeChoice {
            WidgetKinds::familyDisplayName(family), WidgetKinds::familyName(family), family == m_placement.family }));
    }
    return choices;
}

void DeskWidget::chooseSize(const QString &familyName)
{
    const auto family = WidgetKinds::familyFromName(familyName);
    if (!family || *family == m_placement.family || !WidgetKinds::families(m_placement.kind).contains(*family))
        return;
    m_placement.family = *family;
    m_controller->setFamily(*family);
    if (m_window) {
        m_placement.position = m_resizedPosition(*this, WidgetKinds::size(*family));
        fitWindow(m_placement.position);
    }
    Q_EMIT familyChanged();
    Q_EMIT placementChanged();
}

void DeskWidget::remove()
{
    Q_EMIT removeRequested();
}

void DeskWidget::showMenu(const QPointF &screenPosition)
{
    // Deleted once closed: the menu outlives this call but not the widget.
    auto *menu = new QMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    auto *sizes = new QActionGroup(menu);
    for (WidgetFamily family : WidgetKinds::families(m_placement.kind)) {
        QAction *size = menu->addAction(WidgetKinds::familyDisplayName(family));
        size->setCheckable(true);
        size->setChecked(family == m_placement.family);
        sizes->addAction(size);
        connect(size, &QAction::triggered, this, [this, family] { chooseSize(WidgetKinds::familyName(family)); });
    }
    menu->addSeparator();
    QMenu *adding = menu->addMenu(tr("Add Widget"));
    for (WidgetKind kind : WidgetKinds::all) {
        connect(adding->addAction(WidgetKinds::displayName(kind)), &QAction::triggered, this,
                [this, kind] { Q_EMIT addRequested(kind); });
    }
    connect(menu->addAction(tr("Open Quorvale")), &QAction::triggered, m_controller.get(), &WidgetViewController::open);
    connect(menu->addAction(tr("Remove Widget")), &QAction::triggered, this, &DeskWidget::remove);
    // The widgets come back where they are at the next start.
    connect(menu->addAction(tr("Quit Widgets")), &QAction::triggered, qApp, &QCoreApplication::quit);
    menu->popup(screenPosition.toPoint());
}
