#pragma once

#include <QAccessible>
#include <QObject>

class QQuickWindow;

// Tells a screen reader where the keys are as a window becomes active, or as the reader comes
// while it is, unless it was told since: Qt tells of the window's first focus before its bridge
// has found the reader, so a reader would hear the window's name at the start and nothing of the
// control with the keys.
class AccessibleWindowFocus : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    // Follows the window for as long as it lives.
    static void follow(QQuickWindow &window);

    ~AccessibleWindowFocus() override;

    void accessibilityActiveChanged(bool active) override;

private:
    explicit AccessibleWindowFocus(QQuickWindow &window);

    void windowActiveChanged();
    // Once the news before it has gone: the activation itself, and a focus Qt gives back with it.
    void tellLater();
    void tell();

    QQuickWindow &m_window;
};
