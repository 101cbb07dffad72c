#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// Keeps Tab and Shift+Tab inside a modal sheet while it is open: the keys move among the sheet's
// own controls and wrap around, so nothing in the window behind takes the focus. Attached to a
// popup: `FocusTrap.enabled: true`.
class FocusTrap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FocusTrap is attached to a popup")
    QML_ATTACHED(FocusTrap)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit FocusTrap(QObject *popup);

    static FocusTrap *qmlAttachedProperties(QObject *popup) { return new FocusTrap(popup); }

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The control after (or before) `from` in the window's focus chain that lies inside the
    // scope, wrapping around; null when the scope holds none.
    [[nodiscard]] static QQuickItem *nextInside(const QQuickItem &scope, QQuickItem *from, bool forward);

Q_SIGNALS:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void update();

private:
    // The popup's own item, which holds its header, content and footer.
    [[nodiscard]] QQuickItem *scope() const;

    QObject *m_popup;
    bool m_enabled = false;
    QPointer<QQuickWindow> m_window;
};
