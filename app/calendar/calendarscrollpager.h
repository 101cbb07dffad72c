#pragma once

#include "app/calendar/calendarscrollpaging.h"
#include "core/models/calendarmode.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Watches the window's wheel and trackpad scrolling over the calendar's content area, which it
// fills from behind, and turns it into paging, month-grid scrolling and zoom steps: it never
// takes clicks, and lets through what it does not use up (a timeline's own scrolling). Pinches
// come in from a PinchHandler; Ctrl with the wheel pinches for a mouse.
class CalendarScrollPager : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CalendarModes::CalendarMode mode READ mode WRITE setMode NOTIFY modeChanged)

public:
    explicit CalendarScrollPager(QQuickItem *parent = nullptr);
    ~CalendarScrollPager() override;

    [[nodiscard]] CalendarMode mode() const { return m_paging.mode(); }
    void setMode(CalendarMode mode);

    // The PinchHandler's scale since the pinch began at the point (in this item).
    Q_INVOKABLE void pinchBegan(QPointF at);
    Q_INVOKABLE void pinchScaled(double scale);
    Q_INVOKABLE void pinchEnded();

    // For tests and the window's filter: a wheel event over the window; whether it was used up.
    bool handleWheel(const QWheelEvent &event);

Q_SIGNALS:
    void modeChanged();
    void page(int direction);
    void pinch(bool zoomIn, QPointF at);
    void scrollMonth(double delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watch(QQuickWindow *window);
    [[nodiscard]] bool isShownAt(QPointF scenePosition) const;

    CalendarScrollPaging m_paging;
    QPointer<QQuickWindow> m_window;
};
