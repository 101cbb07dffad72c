#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The 42 days of one small month of the year view, with its title: only the month's own days
// show a number, today is marked, and a day with a task or an event gets a dot. The marks are
// given as grid cells, so a view draws one item for each mark rather than one for each day.
class CalendarMiniMonthModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The first instant of the month.
    Q_PROPERTY(QDateTime monthAnchor READ monthAnchor WRITE setMonthAnchor NOTIFY monthAnchorChanged)
    /// The starts of the days that hold a task or an event.
    Q_PROPERTY(QVariantList busyDays READ busyDays WRITE setBusyDays NOTIFY busyDaysChanged)
    /// The abbreviated month name, as "Mar".
    Q_PROPERTY(QString title READ title NOTIFY monthAnchorChanged)
    Q_PROPERTY(bool isCurrentMonth READ isCurrentMonth NOTIFY monthAnchorChanged)
    /// "Open March 2025".
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY monthAnchorChanged)
    /// "March 2025".
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY monthAnchorChanged)
    /// The grid cell of today, or -1 when the month does not show it.
    Q_PROPERTY(int todayCell READ todayCell NOTIFY monthAnchorChanged)
    /// The grid cells of the month's days that hold a task or an event, in order.
    Q_PROPERTY(QList<int> busyCells READ busyCells NOTIFY busyCellsChanged)

public:
    enum Role {
        NumberRole = Qt::UserRole + 1,
        InMonthRole,
        TodayRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] QDateTime monthAnchor() const { return m_monthAnchor; }
    void setMonthAnchor(const QDateTime &month);
    [[nodiscard]] QVariantList busyDays() const { return m_busyDayList; }
    void setBusyDays(const QVariantList &days);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isCurrentMonth() const;
    [[nodiscard]] QString toolTipText() const;
    [[nodiscard]] QString accessibleName() const;
    [[nodiscard]] int todayCell() const { return m_todayCell; }
    [[nodiscard]] QList<int> busyCells() const { return m_busyCells; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void monthAnchorChanged();
    void busyDaysChanged();
    void busyCellsChanged();

private:
    // What a day shows, worked out once when the month is set: a year view asks for every role of
    // every day of its months, and each reading of the local clock costs.
    struct Day {
        QDateTime start;
        QString number;
        bool isToday = false;
    };
    void markBusyDays();

    QDateTime m_monthAnchor;
    QList<Day> m_days;
    int m_todayCell = -1;
    QList<int> m_busyCells;
    QVariantList m_busyDayList;
    QSet<QDateTime> m_busyDays;
};
