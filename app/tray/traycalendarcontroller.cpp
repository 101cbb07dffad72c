/*
 * Flattens the agenda into the rows of a list: a header for each day, followed by its entries. A
 * refresh rebuilds the rows together with a hash from record to agenda item, and the row roles
 * answer from that hash instead of working the entry out again. Changes of the store, scope,
 * settings or theme trigger a refresh, which does nothing while the tab is inactive; activating it
 * catches up. Clicks are resolved to a day and handed to the navigation.
 */
#include "app/tray/traycalendarcontroller.h"

#include "app/tray/traynavigation.h"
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

TrayCalendarController::TrayCalendarController(ModelContext &context, AppState &appState, SettingsStore &settings,
                                               ThemeManager &theme, TrayNavigation &navigation, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_settings(settings)
    , m_theme(theme)
    , m_navigation(navigation)
{
    m_rows.addRole<PersistentModel>("title", [this](const PersistentModel &record) { return itemOf(record).title; });
    m_rows.addRole<PersistentModel>("timeText", [this](const PersistentModel &record) {
        return TrayAgenda::timeText(itemOf(record), Calendar::current());
    });
    m_rows.addRole<PersistentModel>("dotColor", [this](const PersistentModel &record) { return itemOf(record).color; });
    // Judged against the clock when the role is evaluated, not stored with the item.
    m_rows.addRole<PersistentModel>("isPast", [this](const PersistentModel &record) {
        return TrayAgenda::isPast(itemOf(record), Calendar::current(), Clock::now());
    });
    m_rows.addRole<PersistentModel>("accessibleLabel", [this](const PersistentModel &record) {
        const TrayAgenda::Item item = itemOf(record);
        return tr("%1, %2").arg(item.title, TrayAgenda::timeText(item, Calendar::current()));
    });
    connect(&m_context, &ModelContext::changesPublished, this, [this] { refresh(); });
    connect(&m_appState, &AppState::scopeChanged, this, &TrayCalendarController::refresh);
    connect(&m_settings, &SettingsStore::showExternalEventsChanged, this, &TrayCalendarController::refresh);
    // Items and headers carry finished colours, so a theme change needs a full rebuild, not just a
    // refresh of the roles.
    connect(&m_theme, &ThemeManager::accentIDChanged, this, &TrayCalendarController::refresh);
    connect(&m_theme, &ThemeManager::paletteChanged, this, &TrayCalendarController::refresh);
}

void TrayCalendarController::setActive(bool active)
{
    // Deactivating keeps the last rows, since refresh returns early; activating rebuilds them.
    m_active = active;
    refresh();
}

TrayAgenda::Item TrayCalendarController::itemOf(const PersistentModel &record) const
{
    // A record that is not in the hash yields a default item with an empty title.
    return m_items.value(&record);
}

void TrayCalendarController::refresh()
{
    if (!m_active)
        return;
    // One calendar and one moment serve the whole pass, so buckets, labels and the today check
    // agree even if midnight falls in between.
    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::now();
    // A failed fetch counts as an empty list.
    const QList<TrayAgenda::Day> days = TrayAgenda::build(
        m_context.fetch<ExternalEvent>().valueOr({}), m_context.fetch<TaskItem>().valueOr({}),
        { m_appState.scope(), m_settings.showExternalEvents(), m_theme.accentColor() }, calendar, now);
    // The hash must be refilled before the rows are set, because the roles read from it.
    m_items.clear();
    QList<ListRow> rows;
    for (const TrayAgenda::Day &day : days) {
        // Doubles as the section id of the day's entries and as the text openDay parses back into
        // a date.
        const QString dayID = day.date.toString(Qt::ISODate);
        const bool isToday = calendar.dateOf(day.date) == calendar.dateOf(now);
        // The header counts the day's entries that are not listed.
        rows.append(ListRow::header(dayID, TrayAgenda::dayLabel(day.date, calendar, now).toUpper(),
                                    isToday ? m_theme.accentColor() : m_theme.secondaryTextColor(),
                                    int(std::min<qsizetype>(day.moreCount, std::numeric_limits<int>::max())), false));
        for (const TrayAgenda::Item &item : day.items) {
            m_items.insert(item.record, item);
            rows.append(ListRow::of(item.record, dayID));
        }
    }
    m_rows.setRows(rows);
    // Rows are made from the record and day id alone, so a changed title or colour reaches the
    // view through the roles.
    m_rows.refreshRoles();
    Q_EMIT changed();
}

QString TrayCalendarController::moreText(int count) const
{
    return tr("+%L1 more").arg(count);
}

void TrayCalendarController::openDay(const QString &dayID)
{
    // Text that does not parse as a date is ignored.
    const QDateTime day = QDateTime::fromString(dayID, Qt::ISODate);
    if (day.isValid())
        m_navigation.openDay(day);
}

void TrayCalendarController::open(QObject *record)
{
    // The cast gives null for a null or foreign object. Records the agenda does not currently list
    // are ignored as well.
    const auto *model = qobject_cast<PersistentModel *>(record);
    if (!model || !m_items.contains(model))
        return;
    m_navigation.openDay(Calendar::current().startOfDay(m_items.value(model).start));
}
