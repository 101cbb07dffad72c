#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQuickWindow;

// The part of an attached object that takes a window's key presses first while it is enabled
// and the object it is attached to is shown: each kind says which window that is and what it
// does with a key.
class AttachedKeyFilter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();

protected:
    // Follows the owner's signal (a normalized signature) that tells it was shown or hidden.
    AttachedKeyFilter(QObject *owner, const char *shownSignal);

    [[nodiscard]] QObject *owner() const { return m_owner; }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    // The window whose keys are taken while the owner is shown; null while it is hidden.
    [[nodiscard]] virtual QQuickWindow *shownWindow() const = 0;
    // True when the key went no further.
    virtual bool filterKey(const QKeyEvent &key) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected Q_SLOTS:
    void update();

private:
    QObject *m_owner;
    bool m_enabled = false;
    QPointer<QQuickWindow> m_window;
};
