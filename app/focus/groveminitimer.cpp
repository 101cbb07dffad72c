#include "app/focus/groveminitimer.h"

#include "platform/log.h"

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

QPoint GroveMiniTimer::panelOrigin(const QRect &availableGeometry)
{
    return { availableGeometry.x() + availableGeometry.width() - panelSize.width() - screenMargin,
             availableGeometry.y() + screenMargin };
}

void GroveMiniTimer::show()
{
    if (!m_panel)
        m_panel = makePanel();
    // It stays above other windows by its flags, so showing it is enough to bring it forward.
    if (m_panel)
        m_panel->show();
    setPresented(true);
}

void GroveMiniTimer::close()
{
    if (m_panel)
        m_panel->hide();
    setPresented(false);
}

void GroveMiniTimer::toggle()
{
    if (m_isPresented)
        close();
    else
        show();
}

std::unique_ptr<QQuickWindow> GroveMiniTimer::makePanel() const
{
    QQmlComponent component(&m_engine, QUrl(panelQml.toString()));
    std::unique_ptr<QObject> created(component.create());
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window) {
        qCCritical(lcFocus).noquote() << "Could not make the mini timer:" << component.errorString();
        return nullptr;
    }
    created.release();
    // A tool window stays out of the task bar; it floats above the others and carries no frame.
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setColor(Qt::transparent);
    window->resize(panelSize);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setPosition(panelOrigin(screen->availableGeometry()));
    return std::unique_ptr<QQuickWindow>(window);
}

void GroveMiniTimer::setPresented(bool presented)
{
    if (m_isPresented == presented)
        return;
    m_isPresented = presented;
    Q_EMIT isPresentedChanged();
}
