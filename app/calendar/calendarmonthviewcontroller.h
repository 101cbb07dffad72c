#pragma once

#include "app/calendar/calendarmonthscroller.h"
#include "app/calendar/monthgridgeometry.h"
#include "core/services/shell/appstate.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// Keeps the month grid, its scroller and the calendar's anchor in step: while the user scrolls,
// the anchor follows the month in the middle without a glide; any other new anchor glides the
// grid to its month. Also gives the weekday header, keeps the day the keys are on and opens a day.
class CalendarMonthViewController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(CalendarMonthScroller *scroller READ scroller WRITE setScroller NOTIFY scrollerChanged)
    /// The anchor as the container hands it in.
    Q_PROPERTY(QDateTime anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    /// The grid's row height, which the scroller keeps its position in.
    Q_PROPERTY(double rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged)
    /// The height of the grid's visible area, which a day the keys move to is brought into.
    Q_PROPERTY(double gridHeight READ gridHeight WRITE setGridHeight NOTIFY gridHeightChanged)
    /// The start of the day the keys are on: the anchor's day, kept in view while the grid scrolls.
    Q_PROPERTY(QDateTime currentDay READ currentDay NOTIFY currentDayChanged)
    Q_PROPERTY(bool showWeekNumbers READ showWeekNumbers NOTIFY showWeekNumbersChanged)
    /// The week numbers' column, where a pinch finds the days beside it too.
    Q_PROPERTY(double weekNumberWidth READ weekNumberWidth CONSTANT)
    /// Seven short weekday names, the calendar's first weekday first.
    Q_PROPERTY(QStringList weekdaySymbols READ weekdaySymbols CONSTANT)

public:
    // Made by QML: reads the week-number preference from the view services.
    explicit CalendarMonthViewController(QObject *parent = nullptr);
    CalendarMonthViewController(const SettingsStore &settings, QObject *parent = nullptr);

    void classBegin() override;
    // The grid is shown: aligned to the anchor's month at once.
    void componentComplete() override;

    [[nodiscard]] AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    [[nodiscard]] CalendarMonthScroller *scroller() const { return m_scroller; }
    void setScroller(CalendarMonthScroller *scroller);
    [[nodiscard]] QDateTime anchor() const { return m_anchor; }
    void setAnchor(const QDateTime &anchor);
    [[nodiscard]] double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    [[nodiscard]] double gridHeight() const { return m_gridHeight; }
    void setGridHeight(double height);
    [[nodiscard]] QDateTime currentDay() const { return m_currentDay; }
    [[nodiscard]] bool showWeekNumbers() const;
    [[nodiscard]] static double weekNumberWidth() { return MonthGridGeometry::weekNumberWidth; }
    [[nodiscard]] QStringList weekdaySymbols() const;

    // Shows the day in day mode.
    Q_INVOKABLE void openDay(const QDateTime &day);
    // Moves the day the keys are on by days, then by months, and brings it into view: within
    // sight by the least scroll, to another month by a glide to that month.
    Q_INVOKABLE void moveCurrent(int days, int months);

Q_SIGNALS:
    void appStateChanged();
    void scrollerChanged();
    void anchorChanged();
    void rowHeightChanged();
    void gridHeightChanged();
    void currentDayChanged();
    void showWeekNumbersChanged();

private:
    void attach(const SettingsStore &settings);
    void reportCenterMonth();
    void setCurrentDay(const QDateTime &day);
    // Once the grid rests, a day the keys were on that scrolled out of sight gives way to the
    // first of the month in the middle.
    void keepCurrentInView();

    const SettingsStore *m_settings = nullptr;
    QPointer<AppState> m_appState;
    QPointer<CalendarMonthScroller> m_scroller;
    QMetaObject::Connection m_offsetConnection;
    QMetaObject::Connection m_restConnection;
    QDateTime m_anchor;
    double m_rowHeight = 0;
    double m_gridHeight = 0;
    QDateTime m_currentDay;
    bool m_shown = false;
    // The month last reported to the anchor, or the one the grid last glided to.
    QDateTime m_reportedMonth;
};
