/*
 * Presents the agenda of MenuBarAgenda::build() as rows while the controller is active. refresh()
 * fetches events and tasks, rebuilds m_items, the map from record to agenda entry, and lays out a
 * header and the entries of each day; the roles then look up their values in that map. Changes of
 * the store, scope, event setting or theme run refresh() again. Opening a day or an entry goes
 * through the navigation object.
 */
#include "app/tray/menubarcalendarcontroller.h"

#include "app/tray/menubarnavigation.h"
#include "core/models/externalevent.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <limits>

using namespace Qt::StringLiterals;

MenuBarCalendarController::MenuBarCalendarController(ModelContext &context, AppState &appState, SettingsStore &settings,
                                                     ThemeManager &theme, MenuBarNavigation &navigation,
                                                     QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_settings(settings)
    , m_theme(theme)
    , m_navigation(navigation)
{
    m_rows.addRole<PersistentModel>("title", [this](const PersistentModel &record) { return itemOf(record).title; });
    m_rows.addRole<PersistentModel>("timeText", [this](const PersistentModel &record) {
        return MenuBarAgenda::timeText(itemOf(record), Calendar::current());
    });
    m_rows.addRole<PersistentModel>("dotColor", [this](const PersistentModel &record) { return itemOf(record).color; });
    m_rows.addRole<PersistentModel>("isPast", [this](const PersistentModel &record) {
        return MenuBarAgenda::isPast(itemOf(record), Calendar::current(), Clock::now());
    });
    m_rows.addRole<PersistentModel>("accessibleLabel", [this](const PersistentModel &record) {
        const MenuBarAgenda::Item item = itemOf(record);
        return tr("%1, %2").arg(item.title, MenuBarAgenda::timeText(item, Calendar::current()));
    });
    connect(&m_context, &ModelContext::changesPublished, this, [this] { refresh(); });
    connect(&m_appState, &AppState::scopeChanged, this, &MenuBarCalendarController::refresh);
    connect(&m_settings, &SettingsStore::showExternalEventsChanged, this, &MenuBarCalendarController::refresh);
    connect(&m_theme, &ThemeManager::accentIDChanged, this, &MenuBarCalendarController::refresh);
    connect(&m_theme, &ThemeManager::paletteChanged, this, &MenuBarCalendarController::refresh);
}

void MenuBarCalendarController::setActive(bool active)
{
    // Activating rebuilds at once, which picks up whatever changed while refresh() was returning
    // early; deactivating leaves the last rows in place.
    m_active = active;
    refresh();
}

MenuBarAgenda::Item MenuBarCalendarController::itemOf(const PersistentModel &record) const
{
    // A record that is not in the map gives a default-constructed Item instead of failing.
    return m_items.value(&record);
}

void MenuBarCalendarController::refresh()
{
    if (!m_active)
        return;
    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::now();
    // A fetch that fails counts as an empty list, so the other kind of entry can still be shown.
    const QList<MenuBarAgenda::Day> days = MenuBarAgenda::build(
        m_context.fetch<ExternalEvent>().valueOr({}), m_context.fetch<TaskItem>().valueOr({}),
        { m_appState.scope(), m_settings.showExternalEvents(), m_theme.accentColor() }, calendar, now);
    // The map is refilled before the rows are set and the roles refreshed, because the roles read
    // their values from it.
    m_items.clear();
    QList<ListRow> rows;
    for (const MenuBarAgenda::Day &day : days) {
        // The day's start as ISO text identifies the day in its rows, and openDay() parses the
        // same format back, so the two must change together.
        const QString dayID = day.date.toString(Qt::ISODate);
        const bool isToday = calendar.dateOf(day.date) == calendar.dateOf(now);
        // The header counts the day's entries that are not listed.
        rows.append(ListRow::header(dayID, MenuBarAgenda::dayLabel(day.date, calendar, now).toUpper(),
                                    isToday ? m_theme.accentColor() : m_theme.secondaryTextColor(),
                                    int(std::min<qsizetype>(day.moreCount, std::numeric_limits<int>::max())), false));
        for (const MenuBarAgenda::Item &item : day.items) {
            m_items.insert(item.record, item);
            rows.append(ListRow::of(item.record, dayID));
        }
    }
    m_rows.setRows(rows);
    // A row is built from just the record and its day, so a new title, time or colour of the same
    // record needs the roles refreshed too.
    m_rows.refreshRoles();
    Q_EMIT changed();
}

QString MenuBarCalendarController::moreText(int count) const
{
    return tr("+%L1 more").arg(count);
}

void MenuBarCalendarController::openDay(const QString &dayID)
{
    // Text that is not an ISO date gives an invalid QDateTime and opens nothing.
    const QDateTime day = QDateTime::fromString(dayID, Qt::ISODate);
    if (day.isValid())
        m_navigation.openDay(day);
}

void MenuBarCalendarController::open(QObject *record)
{
    const auto *model = qobject_cast<PersistentModel *>(record);
    // The cast gives null for a null or unrelated object, and a record outside the current agenda
    // has no start to open.
    if (!model || !m_items.contains(model))
        return;
    // An entry at 14:30 opens its day from the day's start, the form openDay() passes on as the
    // calendar anchor.
    m_navigation.openDay(Calendar::current().startOfDay(m_items.value(model).start));
}
