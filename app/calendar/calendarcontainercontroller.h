#pragma once

#include "app/integrations/externaleventpopovercontroller.h"
#include "calendarpinchanchors.h"
#include "core/models/calendarmode.h"
#include "core/services/calendar/calendardaymaps.h"

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppState;
class CalendarRecords;
class SectionRefresh;
class CalendarSyncService;
class ExternalEvent;
class ModelChanges;
class ModelContext;
class QQuickItem;
class SettingsStore;
class SharedBusyBlock;
class TaskItem;
class ThemeManager;
class UserAccount;

// The C++ side of the Calendar section: the mode and anchor with their toolbar (title, mode
// picker, stepping, today, filters, refresh), the day maps every mode view reads, and the pinch
// zoom between modes. The maps cover at least the days the shown mode can reach.
class CalendarContainerController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(CalendarModes::CalendarMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QDateTime anchor READ anchor NOTIFY anchorChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    /// The mode picker's segments, as MenuChoices whose value is the mode.
    Q_PROPERTY(QVariantList modeChoices READ modeChoices CONSTANT)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY modeChanged)
    Q_PROPERTY(QString previousToolTip READ previousToolTip NOTIFY modeChanged)
    Q_PROPERTY(QString nextToolTip READ nextToolTip NOTIFY modeChanged)
    Q_PROPERTY(QString todayToolTip READ todayToolTip CONSTANT)
    Q_PROPERTY(QString previousShortcut READ previousShortcut CONSTANT)
    Q_PROPERTY(QString nextShortcut READ nextShortcut CONSTANT)
    Q_PROPERTY(QString todayShortcut READ todayShortcut CONSTANT)
    /// The week or day a timeline or agenda page shows; a new value slides a new page in.
    Q_PROPERTY(QDateTime pageKey READ pageKey NOTIFY anchorChanged)
    /// The sign of the last step: +1 slides from the trailing edge, -1 from the leading one.
    Q_PROPERTY(int pageDirection READ pageDirection NOTIFY pageDirectionChanged)
    /// Whether the last zoom went in; a mode picked in the picker plays no zoom.
    Q_PROPERTY(bool zoomingIn READ zoomingIn NOTIFY modeChanged)
    Q_PROPERTY(bool lastModeChangeZoomed READ lastModeChangeZoomed NOTIFY modeChanged)
    Q_PROPERTY(bool showTasks READ showTasks NOTIFY filtersChanged)
    Q_PROPERTY(bool showCompleted READ showCompleted NOTIFY filtersChanged)
    Q_PROPERTY(bool showExternal READ showExternal NOTIFY filtersChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    // What the mode views read; the maps hold CalendarDayMaps values.
    Q_PROPERTY(QVariant tasksByDay READ tasksByDayValue NOTIFY contentChanged)
    Q_PROPERTY(QVariant externalByDay READ externalByDayValue NOTIFY contentChanged)
    Q_PROPERTY(QVariant busyByDay READ busyByDayValue NOTIFY contentChanged)
    /// The starts of the days with a task or an imported event, for the year view.
    Q_PROPERTY(QVariantList busyDays READ busyDays NOTIFY contentChanged)
    /// The starts of the days of the week mode's timeline (the anchor's week) and of the day mode's
    /// (the anchor's day).
    Q_PROPERTY(QVariantList weekDays READ weekDays NOTIFY anchorChanged)
    Q_PROPERTY(QVariantList anchorDays READ anchorDays NOTIFY anchorChanged)
    /// Shows and edits the imported event whose block or chip was clicked.
    Q_PROPERTY(ExternalEventPopoverController *eventPopover READ eventPopover CONSTANT)

public:
    explicit CalendarContainerController(QObject *parent = nullptr);
    CalendarContainerController(ModelContext &context, SettingsStore &settings, AppState &appState,
                                CalendarSyncService &sync, ThemeManager &theme, CalendarRecords &records,
                                QObject *parent = nullptr);
    ~CalendarContainerController() override;

    void classBegin() override;
    // Showing the section refreshes the imported calendars.
    void componentComplete() override;

    [[nodiscard]] CalendarMode mode() const;
    [[nodiscard]] QDateTime anchor() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList modeChoices() const;
    [[nodiscard]] int modeIndex() const;
    [[nodiscard]] QString previousToolTip() const;
    [[nodiscard]] QString nextToolTip() const;
    [[nodiscard]] QString todayToolTip() const;
    [[nodiscard]] static QString previousShortcut();
    [[nodiscard]] static QString nextShortcut();
    [[nodiscard]] static QString todayShortcut();
    [[nodiscard]] QDateTime pageKey() const;
    [[nodiscard]] int pageDirection() const { return m_pageDirection; }
    [[nodiscard]] bool zoomingIn() const { return m_zoomingIn; }
    [[nodiscard]] bool lastModeChangeZoomed() const { return m_lastModeChangeZoomed; }
    [[nodiscard]] bool showTasks() const;
    [[nodiscard]] bool showCompleted() const;
    [[nodiscard]] bool showExternal() const;
    [[nodiscard]] bool isSyncing() const;

    [[nodiscard]] const CalendarDayMaps::TasksByDay &tasksByDay() const { return m_tasksByDay; }
    [[nodiscard]] const CalendarDayMaps::ExternalByDay &externalByDay() const { return m_externalByDay; }
    [[nodiscard]] const CalendarDayMaps::BusyByDay &busyByDay() const { return m_busyByDay; }
    [[nodiscard]] QVariant tasksByDayValue() const;
    [[nodiscard]] QVariant externalByDayValue() const;
    [[nodiscard]] QVariant busyByDayValue() const;
    [[nodiscard]] QVariantList busyDays() const;
    [[nodiscard]] QVariantList weekDays() const;
    [[nodiscard]] QVariantList anchorDays() const;
    [[nodiscard]] ExternalEventPopoverController *eventPopover() const { return m_eventPopover.get(); }

    // One period back (-1) or on (+1); in month mode the grid glides instead.
    Q_INVOKABLE void step(int direction);
    Q_INVOKABLE void today();
    // The mode picker: at once, keeping the anchor.
    Q_INVOKABLE void chooseMode(int mode);
    Q_INVOKABLE void setShowTasks(bool shown);
    Q_INVOKABLE void setShowCompleted(bool shown);
    Q_INVOKABLE void setShowExternal(bool shown);
    Q_INVOKABLE void openIntegrations();
    Q_INVOKABLE void refresh();
    // A timeline day header: that day, in day mode.
    Q_INVOKABLE void openDay(const QDateTime &day);
    // The day's full list: the agenda from that day.
    Q_INVOKABLE void openAgenda(const QDateTime &day);
    // The year view: a month it was asked to open, or the year it scrolled to.
    Q_INVOKABLE void pickMonth(const QDateTime &month);
    Q_INVOKABLE void yearShown(const QDateTime &date);

    // A pinch step at a point of the content area: the targets come from the pinch anchors
    // under space; the month grid's position from its scroller (base week and offset).
    Q_INVOKABLE void handlePinch(bool zoomIn, QPointF point, QQuickItem *space, double monthOffset = 0,
                                 const QDateTime &monthBaseWeek = {}, const QDateTime &centerMonth = {});
    // For tests and C++: the same with the targets given.
    void handlePinch(bool zoomIn, QPointF point, const CalendarPinchAnchors &anchors, double monthOffset,
                     const QDateTime &monthBaseWeek, const QDateTime &centerMonth);
    void zoomTo(CalendarMode mode, const QDateTime &anchor, bool zoomingIn);

Q_SIGNALS:
    void modeChanged();
    void anchorChanged();
    // The title names the anchor's period in the shown mode, so it follows both.
    void titleChanged();
    void pageDirectionChanged();
    void filtersChanged();
    void isSyncingChanged();
    void contentChanged();
    // The month grid glides by this many months from the month in its middle.
    void monthStepRequested(int months);

private:
    void attach(ModelContext &context, SettingsStore &settings, AppState &appState, CalendarSyncService &sync,
                ThemeManager &theme, CalendarRecords &records);
    void setMode(CalendarMode mode, bool zoomed);
    void setPageDirection(int direction);
    // A new mode or anchor: the maps are built again only when they miss some of its days, so a
    // switch back to a mode seen before changes nothing its views show.
    void coverWindow();
    void rebuildContent();
    [[nodiscard]] CalendarDayMaps::DayWindow window() const;

    ModelContext *m_context = nullptr;
    const CalendarRecords *m_records = nullptr;
    SettingsStore *m_settings = nullptr;
    AppState *m_appState = nullptr;
    CalendarSyncService *m_sync = nullptr;
    int m_pageDirection = 1;
    bool m_zoomingIn = true;
    bool m_lastModeChangeZoomed = false;
    CalendarDayMaps::TasksByDay m_tasksByDay;
    CalendarDayMaps::ExternalByDay m_externalByDay;
    CalendarDayMaps::BusyByDay m_busyByDay;
    // The days the maps were last built for: the window of the mode shown then.
    CalendarDayMaps::DayWindow m_covered { QDateTime::fromMSecsSinceEpoch(0), QDateTime::fromMSecsSinceEpoch(0) };
    std::unique_ptr<ExternalEventPopoverController> m_eventPopover;
};
