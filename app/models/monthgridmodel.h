#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Days handed through QML as one value: QML would turn a bare QSet<QDate> into a list of dates,
// converting every day again for each month that reads it.
struct MarkedDays {
    QSet<QDate> days;
    friend bool operator==(const MarkedDays &, const MarkedDays &) = default;
};
Q_DECLARE_METATYPE(MarkedDays)

// The 42 days of one month as six weeks, each week starting on the user's first weekday
// ("cal.firstWeekday"; 0 keeps the calendar's own). The date picker walks a keyboard cursor
// through the days and across months and marks the picked day; each small month of the year view
// shows one month and marks today and the days that hold a task or an event. The marks also come
// as grid cells, for a view that paints a month whole.
class MonthGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The preference as stored: 0 for the calendar's choice, otherwise 1 = Sunday ... 7 = Saturday.
    Q_PROPERTY(int firstWeekday READ firstWeekday WRITE setFirstWeekday NOTIFY firstWeekdayChanged)
    /// The first instant of the shown month; setting it brings the cursor to the month's first day.
    Q_PROPERTY(QDateTime monthAnchor READ monthAnchor WRITE setMonthAnchor NOTIFY monthChanged)
    /// The picked day; setting it also brings the cursor there.
    Q_PROPERTY(QDateTime selectedDate READ selectedDateForQml WRITE setSelectedDateAt NOTIFY selectedDateChanged)
    Q_PROPERTY(QDateTime cursorDate READ cursorDateForQml NOTIFY cursorDateChanged)
    /// The days that hold a task or an event, as MarkedDays.
    Q_PROPERTY(QVariant busyDays READ busyDaysValue WRITE setBusyDaysValue NOTIFY busyDaysChanged)
    /// The shown month and year, as "March 2026".
    Q_PROPERTY(QString title READ title NOTIFY monthChanged)
    /// The abbreviated month name, as "Mar".
    Q_PROPERTY(QString shortTitle READ shortTitle NOTIFY monthChanged)
    /// "Open March 2026".
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY monthChanged)
    Q_PROPERTY(bool isCurrentMonth READ isCurrentMonth NOTIFY monthChanged)
    /// The locale's short weekday names, from the first day of the week.
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY firstWeekdayChanged)
    /// The grid cell of today, or -1 when it is not one of the month's own days.
    Q_PROPERTY(int todayCell READ todayCell NOTIFY monthChanged)
    /// The grid cells of the month's own days that hold a task or an event, in order.
    Q_PROPERTY(QList<int> busyCells READ busyCells NOTIFY busyCellsChanged)

public:
    enum Role {
        DateRole = Qt::UserRole + 1,
        DayRole,
        NumberRole,
        InMonthRole,
        TodayRole,
        SelectedRole,
        CursorRole,
        // The whole date as a screen reader says it, "Today, …" for today.
        SpokenNameRole,
    };
    Q_ENUM(Role)

    static constexpr int cellCount = 6 * 7;

    explicit MonthGridModel(QObject *parent = nullptr);

    [[nodiscard]] int firstWeekday() const { return m_firstWeekday; }
    void setFirstWeekday(int setting);
    [[nodiscard]] QDateTime monthAnchor() const;
    void setMonthAnchor(const QDateTime &month);
    [[nodiscard]] QDate selectedDate() const { return m_selected; }
    void setSelectedDate(QDate day);
    [[nodiscard]] QDate cursorDate() const { return m_cursor; }
    [[nodiscard]] const QSet<QDate> &busyDays() const { return m_busyDays; }
    void setBusyDays(const QSet<QDate> &days);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString shortTitle() const;
    [[nodiscard]] QString toolTipText() const;
    [[nodiscard]] bool isCurrentMonth() const;
    [[nodiscard]] QStringList weekdayNames() const;
    [[nodiscard]] int todayCell() const;
    [[nodiscard]] QList<int> busyCells() const { return m_busyCells; }
    // The weekday the grid's rows start on, the preference resolved.
    [[nodiscard]] int weekStart() const;
    [[nodiscard]] QDate firstShownDay() const { return m_firstShown; }

    Q_INVOKABLE void moveCursor(int days);
    // The first day of the month that many months from the cursor's.
    Q_INVOKABLE void showMonth(int offset);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void firstWeekdayChanged();
    void monthChanged();
    void selectedDateChanged();
    void cursorDateChanged();
    void busyDaysChanged();
    void busyCellsChanged();

private:
    // Views hand days over as noon local time, so no zone offset moves them to the next day.
    [[nodiscard]] static QDateTime forQml(QDate day) { return QDateTime(day, QTime(12, 0)); }
    [[nodiscard]] QDateTime selectedDateForQml() const { return forQml(m_selected); }
    [[nodiscard]] QDateTime cursorDateForQml() const { return forQml(m_cursor); }
    void setSelectedDateAt(const QDateTime &day) { setSelectedDate(day.toLocalTime().date()); }
    [[nodiscard]] QVariant busyDaysValue() const { return QVariant::fromValue(MarkedDays { m_busyDays }); }
    void setBusyDaysValue(const QVariant &days) { setBusyDays(days.value<MarkedDays>().days); }
    // The first day of the week that holds the cursor's month's first day.
    [[nodiscard]] QDate gridStart() const;
    [[nodiscard]] bool isInMonth(QDate day) const;
    void setCursor(QDate day);
    // Applies a move of the cursor or the selection: a new month or first day lays the grid out
    // again, otherwise only the picker's marks change.
    void regrid(QDate monthBefore, QDate shownBefore);
    void markBusyDays();

    int m_firstWeekday = 0;
    QDate m_today;
    QDate m_selected;
    QDate m_cursor;
    QDate m_firstShown;
    QSet<QDate> m_busyDays;
    QList<int> m_busyCells;
};
