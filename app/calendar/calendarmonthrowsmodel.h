#pragma once

#include "app/calendar/calendarmonthscroller.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The week rows the month grid builds: the few around its visible area, each placed by the
// scroller's offset. Scrolling past a row removes it at one end and adds one at the other, so
// the rows that stay keep their delegates.
class CalendarMonthRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CalendarMonthScroller *scroller READ scroller WRITE setScroller NOTIFY scrollerChanged)
    Q_PROPERTY(double gridHeight READ gridHeight WRITE setGridHeight NOTIFY gridHeightChanged)
    /// Six rows fill the height, none lower than 44.
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY gridHeightChanged)

public:
    enum Role {
        RowRole = Qt::UserRole + 1,
        WeekStartRole,
        YRole,
        ShadedRole,
        LiveRole,
        // The starts of the week's seven days.
        DaysRole,
        // One of the days is the first of a month: the row is marked at its top.
        HoldsFirstOfMonthRole,
        WeekNumberRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] CalendarMonthScroller *scroller() const { return m_scroller; }
    void setScroller(CalendarMonthScroller *scroller);
    [[nodiscard]] double gridHeight() const { return m_gridHeight; }
    void setGridHeight(double height);
    [[nodiscard]] double rowHeight() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void scrollerChanged();
    void gridHeightChanged();

private:
    [[nodiscard]] int firstBuiltRow() const;
    // Brings the built rows to the scroller's offset: the smallest removes and inserts, then
    // new positions.
    void follow();

    QPointer<CalendarMonthScroller> m_scroller;
    QMetaObject::Connection m_offsetConnection;
    double m_gridHeight = 0;
    int m_first = 0;
    int m_count = 0;
};
