#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

// Whether a window's scene is drawn by the processor rather than a graphics card: Qt Quick's
// software renderer, or OpenGL on a software rasteriser (llvmpipe and the like), as on desktops
// without GPU acceleration. There every frame costs processor time, so a view that would animate
// without pause draws a still picture instead.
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

Q_SIGNALS:
    void windowChanged();
    void isSoftwareChanged();

private:
    void update();

    QPointer<QQuickWindow> m_window;
    bool m_isSoftware = false;
};
