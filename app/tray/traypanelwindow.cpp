#include "app/tray/traypanelwindow.h"

#include "app/tray/traypanelcontroller.h"
#include "platform/log.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

using namespace Qt::StringLiterals;

TrayPanelWindow::TrayPanelWindow(QQmlEngine &engine, TrayPanelController &controller, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_controller(controller)
{
    // The main window it handed over to has the keys now.
    connect(controller.navigation(), &TrayNavigation::navigated, this, [this] {
        m_keysGone = true;
        close();
    });
}

TrayPanelWindow::~TrayPanelWindow() = default;

bool TrayPanelWindow::isOpen() const
{
    return m_window && m_window->isVisible();
}

void TrayPanelWindow::toggle(const QRect &icon, QWindow *from)
{
    // The click on the icon that closes an open panel first takes the focus from it.
    constexpr qint64 sameClickMs = 400;
    if (isOpen())
        close();
    else if (!m_sinceFocusLost.isValid() || m_sinceFocusLost.elapsed() > sameClickMs)
        open(icon, from);
}

bool TrayPanelWindow::prepare()
{
    return m_window || build();
}

bool TrayPanelWindow::open(const QRect &icon, QWindow *from)
{
    if (!prepare())
        return false;
    m_controller.setActive(true);
    m_hadFocus = false;
    m_keysGone = false;
    m_from = from;
    attachTo(from);
    place(icon, from ? from->geometry() : QRect());
    // Shown anew, it lies on top already.
    m_window->show();
    m_window->requestActivate();
    return true;
}

void TrayPanelWindow::close()
{
    if (isOpen())
        m_window->hide();
}

bool TrayPanelWindow::build()
{
    QQmlComponent component(&m_engine, QUrl(panelQml.toString()));
    std::unique_ptr<QObject> created(component.create());
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window) {
        qCCritical(lcApp).noquote() << "Could not build the tray panel:" << component.errorString();
        return false;
    }
    (void)created.release();
    m_window.reset(window);
    m_builtFlags = window->flags();
    m_builtMaximumSize = window->maximumSize();
    connect(window, &QWindow::activeChanged, this, &TrayPanelWindow::onActiveChanged);
    connect(window, &QWindow::widthChanged, this, &TrayPanelWindow::followSize);
    connect(window, &QWindow::heightChanged, this, &TrayPanelWindow::followSize);
    // Every way of closing it (Escape, the window manager, close()) hides it.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            return;
        m_lastPlace = m_window->position();
        m_controller.setActive(false);
        // Closed with the keys (by Escape, say), it hands them back to the window it was opened
        // from: without a window manager nothing else would take them, and a reader fell silent.
        if (!m_keysGone && m_from && m_from->isVisible())
            m_from->requestActivate();
    });
    return true;
}

void TrayPanelWindow::place(const QRect &icon, const QRect &window)
{
    const QRect anchor = icon.isEmpty() ? window : icon;
    QScreen *screen = anchor.isEmpty() ? nullptr : QGuiApplication::screenAt(anchor.center());
    // Wayland gives no pointer position, and the windows can't place themselves there anyway.
    const bool knowsPointer = QGuiApplication::platformName() != u"wayland"_s;
    const QPoint pointer = QCursor::pos();
    if (!screen && knowsPointer)
        screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_placing = {};
    m_placing.panel = m_window->size();
    m_placing.screen = screen->availableGeometry();
    m_placing.icon = icon;
    m_placing.window = window;
    if (knowsPointer)
        m_placing.pointer = pointer;
    m_placing.lastPlace = m_lastPlace;
    m_window->setPosition(TrayPanelPlacement::topLeft(m_placing));
}

void TrayPanelWindow::attachTo(QWindow *from)
{
    const bool wayland = QGuiApplication::platformName() == u"wayland"_s;
    const bool popup = from && wayland;
    m_window->setTransientParent(popup ? from : nullptr);
    m_window->setFlags(popup ? Qt::Popup | Qt::FramelessWindowHint : m_builtFlags);
    m_pinsSize = wayland && !popup;
    if (m_pinsSize) {
        pinSize();
    } else {
        m_window->setMinimumSize(QSize());
        m_window->setMaximumSize(m_builtMaximumSize);
    }
}

void TrayPanelWindow::pinSize()
{
    m_window->setMinimumSize(m_window->size());
    m_window->setMaximumSize(m_window->size());
}

void TrayPanelWindow::followSize()
{
    if (m_pinsSize)
        pinSize();
    if (!isOpen() || m_placing.screen.isEmpty())
        return;
    m_placing.panel = m_window->size();
    m_window->setPosition(TrayPanelPlacement::topLeft(m_placing));
}

void TrayPanelWindow::onActiveChanged()
{
    if (m_window->isActive()) {
        m_hadFocus = true;
        return;
    }
    // A panel the desktop never focused stays until it is closed another way.
    if (!m_hadFocus)
        return;
    m_sinceFocusLost.start();
    m_keysGone = true;
    close();
}
