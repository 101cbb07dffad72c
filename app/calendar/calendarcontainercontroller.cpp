#include "calendarcontainercontroller.h"

#include "calendarpinchanchoritem.h"
#include "calendarpinchzoom.h"
#include "calendarrecords.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/calendar/calendarscheduler.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "integrations/externaleventpopovercontroller.h"
#include "menuchoice.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "viewservices.h"
#include "window/sectionrefresh.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Months of the month grid's maps each side of the anchor: the grid scrolls freely and moves
// the anchor as it goes, so a little more than what fits on screen.
constexpr int monthWindowBefore = 2;
constexpr int monthWindowAfter = 3;
constexpr int yearWindowYears = 10;
constexpr int agendaHorizonDays = 365;

QString modeName(CalendarMode mode)
{
    switch (mode) {
    case CalendarMode::Year:
        return QCoreApplication::translate("CalendarContainerController", "Year");
    case CalendarMode::Month:
        return QCoreApplication::translate("CalendarContainerController", "Month");
    case CalendarMode::Week:
        return QCoreApplication::translate("CalendarContainerController", "Week");
    case CalendarMode::Day:
        return QCoreApplication::translate("CalendarContainerController", "Day");
    case CalendarMode::Agenda:
        return QCoreApplication::translate("CalendarContainerController", "Agenda");
    }
    return {};
}

QString monthAndDay(QDate date, const QLocale &locale)
{
    return locale.toString(date, u"MMM d"_s);
}

QString monthDayYear(QDate date, const QLocale &locale)
{
    return locale.toString(date, u"MMM d, yyyy"_s);
}

} // namespace

CalendarContainerController::CalendarContainerController(QObject *parent)
    : QObject(parent)
{
}

CalendarContainerController::CalendarContainerController(ModelContext &context, SettingsStore &settings,
                                                         AppState &appState, CalendarSyncService &sync,
                                                         ThemeManager &theme, CalendarRecords &records, QObject *parent)
    : QObject(parent)
{
    attach(context, settings, appState, sync, theme, records);
}

CalendarContainerController::~CalendarContainerController() = default;

void CalendarContainerController::classBegin()
{
    ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.settings(), services.appState(), services.calendarSync(), services.theme(),
           services.calendarRecords());
}

void CalendarContainerController::componentComplete()
{
    refresh();
}

void CalendarContainerController::attach(ModelContext &context, SettingsStore &settings, AppState &appState,
                                         CalendarSyncService &sync, ThemeManager &theme, CalendarRecords &records)
{
    m_eventPopover = std::make_unique<ExternalEventPopoverController>(context, sync, theme);
    m_context = &context;
    m_settings = &settings;
    m_appState = &appState;
    m_sync = &sync;
    m_records = &records;
    connect(&records, &CalendarRecords::changed, this, &CalendarContainerController::rebuildContent);
    connect(&appState, &AppState::calendarModeChanged, this, [this] {
        Q_EMIT modeChanged();
        Q_EMIT titleChanged();
        coverWindow();
    });
    connect(&appState, &AppState::calendarAnchorChanged, this, [this] {
        Q_EMIT anchorChanged();
        Q_EMIT titleChanged();
        coverWindow();
    });
    for (const auto signal :
         { &SettingsStore::showTasksOnCalendarChanged, &SettingsStore::showCompletedOnCalendarChanged,
           &SettingsStore::showExternalEventsChanged }) {
        connect(&settings, signal, this, [this] {
            Q_EMIT filtersChanged();
            rebuildContent();
        });
    }
    connect(&sync, &CalendarSyncService::isSyncingAllChanged, this, &CalendarContainerController::isSyncingChanged);
    rebuildContent();
}

CalendarDayMaps::DayWindow CalendarContainerController::window() const
{
    const Calendar calendar = Calendar::current();
    const QDateTime anchor = this->anchor();
    const QDate day = calendar.dateOf(anchor);
    switch (mode()) {
    case CalendarMode::Year:
        return { calendar.startOfDay(QDate(day.year() - yearWindowYears, 1, 1)),
                 calendar.startOfDay(QDate(day.year() + yearWindowYears + 1, 1, 1)) };
    case CalendarMode::Month: {
        const QDate first(day.year(), day.month(), 1);
        return { calendar.startOfWeek(calendar.startOfDay(first.addMonths(-monthWindowBefore))),
                 calendar.startOfDay(first.addMonths(monthWindowAfter + 1)) };
    }
    case CalendarMode::Week: {
        const QDate first = calendar.startOfWeek(day);
        return { calendar.startOfDay(first), calendar.startOfDay(first.addDays(7)) };
    }
    case CalendarMode::Day:
        return { calendar.startOfDay(day), calendar.startOfDay(day.addDays(1)) };
    case CalendarMode::Agenda:
        return { calendar.startOfDay(day), calendar.startOfDay(day.addDays(agendaHorizonDays + 1)) };
    }
    return {};
}

void CalendarContainerController::coverWindow()
{
    if (!m_covered.covers(window()))
        rebuildContent();
}

void CalendarContainerController::rebuildContent()
{
    if (!m_settings)
        return;
    const CalendarDayMaps::DayWindow days = window();
    m_covered = days;
    m_tasksByDay = CalendarDayMaps::tasksByDay(m_records->tasks(), showTasks(), showCompleted(), days);
    m_externalByDay = CalendarDayMaps::externalByDay(m_records->events(), showExternal(),
                                                     CalendarDayMaps::externalDaySet(Clock::now()));
    m_busyByDay = CalendarDayMaps::busyByDay(m_records->busyBlocks(), days);
    Q_EMIT contentChanged();
}

CalendarMode CalendarContainerController::mode() const
{
    return m_appState ? m_appState->calendarMode() : CalendarMode::Month;
}

QDateTime CalendarContainerController::anchor() const
{
    return m_appState ? m_appState->calendarAnchor() : QDateTime();
}

QString CalendarContainerController::title() const
{
    const Calendar calendar = Calendar::current();
    const QLocale locale = calendar.locale();
    const QDate day = calendar.dateOf(anchor());
    if (!day.isValid())
        return {};
    switch (mode()) {
    case CalendarMode::Year:
        return QString::number(day.year());
    case CalendarMode::Month:
        //: The month grid's title: the full month name and the year.
        return tr("%1 %2").arg(locale.standaloneMonthName(day.month()), QString::number(day.year()));
    case CalendarMode::Week: {
        const QList<QDateTime> week = CalendarScheduler::weekDays(anchor());
        if (week.isEmpty())
            return {};
        const QDate first = calendar.dateOf(week.first());
        const QDate last = calendar.dateOf(week.last());
        if (first.year() != last.year())
            return tr("%1 \u2013 %2").arg(monthDayYear(first, locale), monthDayYear(last, locale));
        const QString end = first.month() == last.month() ? QString::number(last.day()) : monthAndDay(last, locale);
        //: A week's title: its first day, its last day and the year, "Mar 3 – 9, 2025".
        return tr("%1 \u2013 %2, %3").arg(monthAndDay(first, locale), end, QString::number(first.year()));
    }
    case CalendarMode::Day:
        return locale.toString(day, QLocale::LongFormat);
    case CalendarMode::Agenda:
        if (calendar.isInToday(anchor()))
            return tr("Agenda");
        return tr("Agenda \u00B7 %1").arg(monthAndDay(day, locale));
    }
    return {};
}

QVariantList CalendarContainerController::modeChoices() const
{
    QList<MenuChoice> choices;
    for (const CalendarMode mode : CalendarModes::all)
        choices.append(MenuChoice(modeName(mode), int(mode)));
    return MenuChoice::list(choices);
}

int CalendarContainerController::modeIndex() const
{
    return int(mode());
}

QString CalendarContainerController::previousToolTip() const
{
    return tr("Previous %1 (%2)").arg(CalendarModes::toString(mode()), previousShortcut());
}

QString CalendarContainerController::nextToolTip() const
{
    return tr("Next %1 (%2)").arg(CalendarModes::toString(mode()), nextShortcut());
}

QString CalendarContainerController::todayToolTip() const
{
    return tr("Jump to today (%1)").arg(todayShortcut());
}

// Ctrl+Alt with the arrows and T switch workspaces on many desktops; Alt alone is free there.
QString CalendarContainerController::previousShortcut()
{
    return u"Alt+Left"_s;
}

QString CalendarContainerController::nextShortcut()
{
    return u"Alt+Right"_s;
}

QString CalendarContainerController::todayShortcut()
{
    return u"Alt+T"_s;
}

QDateTime CalendarContainerController::pageKey() const
{
    const Calendar calendar = Calendar::current();
    switch (mode()) {
    case CalendarMode::Week:
        return calendar.startOfWeek(anchor());
    case CalendarMode::Day:
    case CalendarMode::Agenda:
        return calendar.startOfDay(anchor());
    case CalendarMode::Year:
    case CalendarMode::Month:
        break;
    }
    return {};
}

bool CalendarContainerController::showTasks() const
{
    return m_settings && m_settings->showTasksOnCalendar();
}

bool CalendarContainerController::showCompleted() const
{
    return m_settings && m_settings->showCompletedOnCalendar();
}

bool CalendarContainerController::showExternal() const
{
    return m_settings && m_settings->showExternalEvents();
}

bool CalendarContainerController::isSyncing() const
{
    return m_sync && m_sync->isSyncingAll();
}

QVariant CalendarContainerController::tasksByDayValue() const
{
    return QVariant::fromValue(m_tasksByDay);
}

QVariant CalendarContainerController::externalByDayValue() const
{
    return QVariant::fromValue(m_externalByDay);
}

QVariant CalendarContainerController::busyByDayValue() const
{
    return QVariant::fromValue(m_busyByDay);
}

QVariantList CalendarContainerController::busyDays() const
{
    QSet<QDateTime> days;
    for (auto it = m_tasksByDay.keyBegin(); it != m_tasksByDay.keyEnd(); ++it)
        days.insert(*it);
    for (auto it = m_externalByDay.keyBegin(); it != m_externalByDay.keyEnd(); ++it)
        days.insert(*it);
    QList<QDateTime> sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end());
    QVariantList values;
    for (const QDateTime &day : sorted)
        values.append(day);
    return values;
}

QVariantList CalendarContainerController::weekDays() const
{
    QVariantList days;
    for (const QDateTime &day : CalendarScheduler::weekDays(anchor()))
        days.append(day);
    return days;
}

QVariantList CalendarContainerController::anchorDays() const
{
    return { Calendar::current().startOfDay(anchor()) };
}

void CalendarContainerController::setPageDirection(int direction)
{
    if (m_pageDirection == direction)
        return;
    m_pageDirection = direction;
    Q_EMIT pageDirectionChanged();
}

void CalendarContainerController::step(int direction)
{
    if (!m_appState || (direction != 1 && direction != -1))
        return;
    setPageDirection(direction);
    const Calendar calendar = Calendar::current();
    QDateTime next;
    switch (mode()) {
    case CalendarMode::Year:
        next = calendar.addYears(anchor(), direction);
        break;
    case CalendarMode::Month:
        Q_EMIT monthStepRequested(direction);
        return;
    case CalendarMode::Week:
        next = calendar.addDays(anchor(), 7 * direction);
        break;
    case CalendarMode::Day:
    case CalendarMode::Agenda:
        next = calendar.addDays(anchor(), direction);
        break;
    }
    if (next.isValid())
        m_appState->setCalendarAnchor(next);
}

void CalendarContainerController::today()
{
    if (!m_appState)
        return;
    const QDateTime now = Clock::now();
    setPageDirection(anchor() <= now ? 1 : -1);
    m_appState->setCalendarAnchor(now);
}

void CalendarContainerController::setMode(CalendarMode mode, bool zoomed)
{
    if (!m_appState || m_appState->calendarMode() == mode)
        return;
    m_lastModeChangeZoomed = zoomed;
    m_appState->setCalendarMode(mode);
}

void CalendarContainerController::chooseMode(int mode)
{
    if (mode >= 0 && mode < int(CalendarModes::all.size()))
        setMode(CalendarMode(mode), false);
}

void CalendarContainerController::setShowTasks(bool shown)
{
    if (m_settings)
        m_settings->setShowTasksOnCalendar(shown);
}

void CalendarContainerController::setShowCompleted(bool shown)
{
    if (m_settings)
        m_settings->setShowCompletedOnCalendar(shown);
}

void CalendarContainerController::setShowExternal(bool shown)
{
    if (m_settings)
        m_settings->setShowExternalEvents(shown);
}

void CalendarContainerController::openIntegrations()
{
    if (!m_appState)
        return;
    m_appState->setSettingsPresented(true);
    m_appState->setSettingsTab(u"integrations"_s);
}

void CalendarContainerController::refresh()
{
    if (m_sync && m_context)
        m_sync->syncAll(*m_context);
}

void CalendarContainerController::openDay(const QDateTime &day)
{
    if (!m_appState || !day.isValid())
        return;
    m_appState->setCalendarAnchor(day);
    setMode(CalendarMode::Day, false);
}

void CalendarContainerController::openAgenda(const QDateTime &day)
{
    if (!m_appState || !day.isValid())
        return;
    m_appState->setCalendarAnchor(day);
    setMode(CalendarMode::Agenda, false);
}

void CalendarContainerController::pickMonth(const QDateTime &month)
{
    zoomTo(CalendarMode::Month, CalendarPinchZoom::dayInside(month, Clock::now()), true);
}

void CalendarContainerController::yearShown(const QDateTime &date)
{
    if (m_appState && date.isValid())
        m_appState->setCalendarAnchor(date);
}

void CalendarContainerController::zoomTo(CalendarMode mode, const QDateTime &anchor, bool zoomingIn)
{
    if (!m_appState || mode == this->mode())
        return;
    m_zoomingIn = zoomingIn;
    m_appState->setCalendarAnchor(anchor);
    setMode(mode, true);
}

void CalendarContainerController::handlePinch(bool zoomIn, QPointF point, QQuickItem *space, double monthOffset,
                                              const QDateTime &monthBaseWeek, const QDateTime &centerMonth)
{
    CalendarPinchAnchors anchors;
    if (space)
        anchors.targets = CalendarPinchAnchorItem::targetsIn(*space);
    handlePinch(zoomIn, point, anchors, monthOffset, monthBaseWeek, centerMonth);
}

void CalendarContainerController::handlePinch(bool zoomIn, QPointF point, const CalendarPinchAnchors &anchors,
                                              double monthOffset, const QDateTime &monthBaseWeek,
                                              const QDateTime &centerMonth)
{
    CalendarPinchZoom::MonthGridPosition grid;
    grid.offset = monthOffset;
    grid.centerMonth = centerMonth;
    grid.showWeekNumbers = m_settings && m_settings->showWeekNumbers();
    if (monthBaseWeek.isValid()) {
        grid.weekStart = [monthBaseWeek](int row) {
            const Calendar calendar = Calendar::current();
            const QDateTime week = calendar.startOfDay(calendar.dateOf(monthBaseWeek).addDays(qint64(row) * 7));
            return week.isValid() ? week : monthBaseWeek;
        };
    }
    const auto zoom = CalendarPinchZoom::handlePinch(zoomIn, point, mode(), anchor(), anchors, grid, Clock::now());
    if (zoom)
        zoomTo(zoom->mode, zoom->anchor, zoom->zoomingIn);
}
