#include "app/focus/groveminitimer.h"

#include "platform/log.h"
#include "platform/taskbarhint.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {
constexpr QStringView panelQml = u"qrc:/qt/qml/Quorvale/qml/Focus/GroveMiniTimerWindow.qml";
} // namespace

GroveMiniTimer::GroveMiniTimer(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

GroveMiniTimer::~GroveMiniTimer() = default;

bool GroveMiniTimer::floatsAboveOtherPrograms()
{
    return QGuiApplication::platformName() != u"wayland"_s;
}

QPoint GroveMiniTimer::panelOrigin(const QRect &area)
{
    return { area.x() + area.width() - panelSize.width() - screenMargin, area.y() + screenMargin };
}

void GroveMiniTimer::show(QWindow *from)
{
    if (!m_panel)
        m_panel = makePanel();
    if (m_panel && !m_panel->isVisible()) {
        attachTo(from);
        // It stays above the others by its flags, so showing it is enough to bring it forward.
        m_panel->show();
    }
    setPresented(true);
}

void GroveMiniTimer::close()
{
    if (m_panel)
        m_panel->hide();
    setPresented(false);
}

void GroveMiniTimer::toggle(QWindow *from)
{
    if (m_isPresented)
        close();
    else
        show(from);
}

std::unique_ptr<QQuickWindow> GroveMiniTimer::makePanel()
{
    QQmlComponent component(&m_engine, QUrl(panelQml.toString()));
    std::unique_ptr<QObject> created(component.create());
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window) {
        qCCritical(lcFocus).noquote() << "Could not make the mini timer:" << component.errorString();
        return nullptr;
    }
    (void)created.release();
    window->setColor(Qt::transparent);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setPosition(panelOrigin(screen->availableGeometry()));
    // However it went: closed here, or dismissed by the compositor with its window.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            setPresented(false);
    });
    return std::unique_ptr<QQuickWindow>(window);
}

void GroveMiniTimer::attachTo(QWindow *from)
{
    QObject::disconnect(m_parentHidden);
    m_parent = from && QGuiApplication::platformName() == u"wayland"_s ? from : nullptr;
    m_panel->setTransientParent(m_parent);
    if (!m_parent) {
        // A window of its own that floats above the others, carries no frame and stays out of the
        // task bar; not a utility window, which desktops hide while another program is active.
        m_panel->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        TaskbarHint::skip(*m_panel);
        return;
    }
    // A popup that takes no grab, so the user goes on working in the window under it; the
    // compositor keeps it above that window and on the screen.
    m_panel->setFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_panel->setPosition(panelOrigin(m_parent->geometry()));
    m_parentHidden = connect(m_parent, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            close();
    });
}

void GroveMiniTimer::setPresented(bool presented)
{
    if (m_isPresented == presented)
        return;
    m_isPresented = presented;
    Q_EMIT isPresentedChanged();
}
