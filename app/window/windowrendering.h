#pragma once

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

// Whether a window's scene is drawn by the processor rather than a graphics card: Qt Quick's
// software renderer, or OpenGL on a software rasteriser (llvmpipe and the like), as on desktops
// without GPU acceleration. There every frame costs processor time, so a view that would animate
// without pause draws a still picture instead. Before the first window, it also picks the software
// renderer where OpenGL could only run on the processor.
class WindowRendering : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool isSoftware READ isSoftware NOTIFY isSoftwareChanged)

public:
    explicit WindowRendering(QObject *parent = nullptr);

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    [[nodiscard]] bool isSoftware() const { return m_isSoftware; }

    // Whether a scene graph on that graphics API draws on the processor; for OpenGL, the
    // renderer's name as GL_RENDERER gives it decides.
    [[nodiscard]] static bool isSoftwareRenderer(QSGRendererInterface::GraphicsApi api, QStringView openGLRenderer);

    // Where the computer has no graphics device to draw with, OpenGL would be a rasteriser on the
    // processor: it loads a compiler and keeps buffers of its own, about 100 MiB, and draws no
    // faster than Qt Quick's software renderer, which windows take there instead. Whether that
    // holds on the platform, with the device nodes in devicesFolder ("/dev") and that environment,
    // in which a renderer the user names stays.
    [[nodiscard]] static bool prefersSoftwareRenderer(const QString &platformName, const QString &devicesFolder,
                                                      const QProcessEnvironment &environment);
    // Takes the software renderer where it is preferred; call once the application object exists
    // and before any window does.
    static void chooseRendererBeforeFirstWindow();

Q_SIGNALS:
    void windowChanged();
    void isSoftwareChanged();

private:
    void update();

    QPointer<QQuickWindow> m_window;
    bool m_isSoftware = false;
};
