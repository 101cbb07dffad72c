#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppState;
class CalendarContentController;
class CalendarFilterController;
class CalendarModeController;
class CalendarNavigationController;
class CalendarRecords;
class CalendarSyncService;
class ExternalEventPopoverController;
class ModelContext;
class SettingsStore;
class ThemeManager;
Q_MOC_INCLUDE("app/calendar/calendarcontentcontroller.h")
Q_MOC_INCLUDE("app/calendar/calendarfiltercontroller.h")
Q_MOC_INCLUDE("app/calendar/calendarmodecontroller.h")
Q_MOC_INCLUDE("app/calendar/calendarnavigationcontroller.h")
Q_MOC_INCLUDE("app/integrations/externaleventpopovercontroller.h")

// The C++ side of the Calendar section, in pieces with one job each: which mode it shows and the
// zoom between modes, where it stands in time, what it shows and where imported events come from,
// the day maps the mode views read, and the popover of an imported event.
class CalendarContainerController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(CalendarModeController *modes READ modes CONSTANT)
    Q_PROPERTY(CalendarNavigationController *navigation READ navigation CONSTANT)
    Q_PROPERTY(CalendarFilterController *filters READ filters CONSTANT)
    Q_PROPERTY(CalendarContentController *content READ content CONSTANT)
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

    [[nodiscard]] CalendarModeController *modes() const { return m_modes.get(); }
    [[nodiscard]] CalendarNavigationController *navigation() const { return m_navigation.get(); }
    [[nodiscard]] CalendarFilterController *filters() const { return m_filters.get(); }
    [[nodiscard]] CalendarContentController *content() const { return m_content.get(); }
    [[nodiscard]] ExternalEventPopoverController *eventPopover() const { return m_eventPopover.get(); }

private:
    void attach(ModelContext &context, SettingsStore &settings, AppState &appState, CalendarSyncService &sync,
                ThemeManager &theme, CalendarRecords &records);

    std::unique_ptr<CalendarModeController> m_modes;
    std::unique_ptr<CalendarNavigationController> m_navigation;
    std::unique_ptr<CalendarFilterController> m_filters;
    std::unique_ptr<CalendarContentController> m_content;
    std::unique_ptr<ExternalEventPopoverController> m_eventPopover;
};
