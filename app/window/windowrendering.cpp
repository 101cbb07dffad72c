#include "app/window/windowrendering.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// GL_RENDERER of the OpenGL this process draws with; every window shares the one driver, so it
// is asked once, with a context of its own on this thread.
QString openGLRendererName()
{
    static const QString name = [] {
        QOpenGLContext context;
        QOffscreenSurface surface;
        surface.create();
        if (!context.create() || !context.makeCurrent(&surface))
            return QString();
        const auto *text = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
        const QString renderer = QString::fromLatin1(text);
        context.doneCurrent();
        return renderer;
    }();
    return name;
}
} // namespace

WindowRendering::WindowRendering(QObject *parent)
    : QObject(parent)
{
}

void WindowRendering::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // The scene graph may still fall back to the software renderer when it starts.
    if (m_window)
        connect(m_window, &QQuickWindow::sceneGraphInitialized, this, &WindowRendering::update, Qt::QueuedConnection);
    update();
    Q_EMIT windowChanged();
}

bool WindowRendering::isSoftwareRenderer(QSGRendererInterface::GraphicsApi api, QStringView openGLRenderer)
{
    switch (api) {
    case QSGRendererInterface::Software:
    case QSGRendererInterface::Null:
        return true;
    case QSGRendererInterface::OpenGL: {
        static constexpr QStringView rasterisers[] = { u"llvmpipe", u"softpipe", u"swrast", u"SwiftShader",
                                                       u"Software Rasterizer" };
        return std::any_of(std::begin(rasterisers), std::end(rasterisers), [openGLRenderer](QStringView name) {
            return openGLRenderer.contains(name, Qt::CaseInsensitive);
        });
    }
    default:
        return false;
    }
}

void WindowRendering::update()
{
    bool software = false;
    if (m_window) {
        const QSGRendererInterface::GraphicsApi api = m_window->isSceneGraphInitialized()
            ? m_window->rendererInterface()->graphicsApi()
            : QQuickWindow::graphicsApi();
        software = isSoftwareRenderer(api, api == QSGRendererInterface::OpenGL ? openGLRendererName() : QString());
    }
    if (software == m_isSoftware)
        return;
    m_isSoftware = software;
    Q_EMIT isSoftwareChanged();
}
