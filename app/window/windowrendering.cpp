#include "app/window/windowrendering.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <iterator>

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
        QString renderer = QString::fromLatin1(text);
        context.doneCurrent();
        return renderer;
    }();
    return name;
}

// A render node is what Mesa draws on a graphics card through; the proprietary NVIDIA driver may
// run without one, through its own control device.
bool hasGraphicsDevice(const QString &devicesFolder)
{
    const QDir devices(devicesFolder);
    return !QDir(devices.filePath(u"dri"_s)).entryList({ u"renderD*"_s }, QDir::Files | QDir::System).isEmpty()
        || QFileInfo::exists(devices.filePath(u"nvidiactl"_s));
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

bool WindowRendering::prefersSoftwareRenderer(const QString &platformName, const QString &devicesFolder,
                                              const QProcessEnvironment &environment)
{
    // These platforms have no OpenGL and draw in software already.
    static const QString platformsWithoutOpenGL[] = { u"offscreen"_s, u"minimal"_s };
    if (std::find(std::begin(platformsWithoutOpenGL), std::end(platformsWithoutOpenGL), platformName)
        != std::end(platformsWithoutOpenGL))
        return false;
    static const QString rendererVariables[] = { u"QT_QUICK_BACKEND"_s, u"QSG_RHI_BACKEND"_s };
    if (std::any_of(std::begin(rendererVariables), std::end(rendererVariables),
                    [&environment](const QString &variable) { return !environment.value(variable).isEmpty(); }))
        return false;
    return !hasGraphicsDevice(devicesFolder);
}

void WindowRendering::chooseRendererBeforeFirstWindow()
{
    if (prefersSoftwareRenderer(QGuiApplication::platformName(), u"/dev"_s, QProcessEnvironment::systemEnvironment()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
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
