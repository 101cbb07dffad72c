#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The days of the month calendar: six weeks around the month that holds the keyboard cursor,
// each week starting on the user's first weekday ("cal.firstWeekday"; 0 keeps the system
// calendar's own). The cursor moves through the days and across months.
class MonthCalendarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The preference as stored: 0 for the system's choice, otherwise 1 = Sunday ... 7 = Saturday.
    Q_PROPERTY(int firstWeekday READ firstWeekday WRITE setFirstWeekday NOTIFY firstWeekdayChanged)
    /// The picked day; setting it also brings the cursor there.
    Q_PROPERTY(QDateTime selectedDate READ selectedDateForQml WRITE setSelectedDateAt NOTIFY selectedDateChanged)
    Q_PROPERTY(QDateTime cursorDate READ cursorDateForQml NOTIFY cursorDateChanged)
    /// The shown month and year, as "March 2026".
    Q_PROPERTY(QString title READ title NOTIFY cursorDateChanged)
    /// The locale's short weekday names, from the first day of the week.
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY firstWeekdayChanged)

public:
    enum Role {
        DateRole = Qt::UserRole + 1,
        DayRole,
        InMonthRole,
        TodayRole,
        SelectedRole,
        CursorRole,
    };
    Q_ENUM(Role)

    static constexpr int cellCount = 6 * 7;

    explicit MonthCalendarModel(QObject *parent = nullptr);

    [[nodiscard]] int firstWeekday() const { return m_firstWeekday; }
    void setFirstWeekday(int setting);
    [[nodiscard]] QDate selectedDate() const { return m_selected; }
    void setSelectedDate(QDate day);
    [[nodiscard]] QDate cursorDate() const { return m_cursor; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList weekdayNames() const;
    // The weekday the grid's rows start on, the preference resolved.
    [[nodiscard]] int weekStart() const;
    [[nodiscard]] QDate firstShownDay() const;

    Q_INVOKABLE void moveCursor(int days);
    // The first day of the month that many months from the cursor's.
    Q_INVOKABLE void showMonth(int offset);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void firstWeekdayChanged();
    void selectedDateChanged();
    void cursorDateChanged();

private:
    // Views hand days over as noon local time, so no zone offset moves them to the next day.
    [[nodiscard]] static QDateTime forQml(QDate day) { return QDateTime(day, QTime(12, 0)); }
    [[nodiscard]] QDateTime selectedDateForQml() const { return forQml(m_selected); }
    [[nodiscard]] QDateTime cursorDateForQml() const { return forQml(m_cursor); }
    void setSelectedDateAt(const QDateTime &day) { setSelectedDate(day.toLocalTime().date()); }
    void setCursor(QDate day);
    // Applies a change of the grid: a new first day resets it, otherwise only the marks change.
    void regrid(QDate shownBefore);

    int m_firstWeekday = 0;
    QDate m_selected;
    QDate m_cursor;
};
