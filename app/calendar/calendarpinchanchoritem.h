#pragma once

#include "app/calendar/calendarpinchanchors.h"

#include <QDateTime>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Marks what a pinch can land on: a mode view puts one over each day header, mini month or its
// month grid, sized like it. The container reads the marks under its content area when a pinch
// steps, so a view reports its targets simply by laying them out.
class CalendarPinchAnchorItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CalendarPinchAnchor)
    /// The day, or the first day of the month, the mark stands for.
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    /// Set for the month grid as a whole instead of a date.
    Q_PROPERTY(bool monthGrid READ isMonthGrid WRITE setMonthGrid NOTIFY monthGridChanged)

public:
    explicit CalendarPinchAnchorItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    [[nodiscard]] bool isMonthGrid() const { return m_monthGrid; }
    void setMonthGrid(bool monthGrid);

    // The visible marks under space, in the order of the item tree, with their frames in
    // space's coordinates.
    [[nodiscard]] static QList<CalendarPinchTarget> targetsIn(QQuickItem &space);

Q_SIGNALS:
    void dateChanged();
    void monthGridChanged();

private:
    QDateTime m_date;
    bool m_monthGrid = false;
};
