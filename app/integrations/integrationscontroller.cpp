/*
 * Turns the stored calendar accounts into the rows of a live list and carries the page's choices
 * back to the store and the sync service. The constructor sets up the query and the roles, then
 * signals from the store, the sync service and the user defaults keep the rows current. Roles
 * built from an account's own properties name those properties; the others read the controller's
 * sets, the sync service or the account's calendars and change on screen when the controller
 * refreshes the card. Actions from the page change a record or a set first and then sync the
 * account or refresh its card.
 */
#include "app/integrations/integrationscontroller.h"

#include "app/integrations/externalcalendarrow.h"
#include "app/integrations/providerlook.h"
#include "app/menuchoice.h"
#include "app/qmlvaluelist.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/network/devconsole.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/userdefaults.h"

#include <QCollator>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// The stored sync modes in the order the mode box offers them.
const QStringList syncModes { u"off"_s, u"oneWay"_s, u"twoWay"_s };

// The account card's tint; its symbol is the provider's, as in the event views.
QString accountTint(const QString &provider)
{
    if (provider == u"apple"_s)
        return u"FF2D55"_s;
    if (provider == u"google"_s)
        return u"1A73E8"_s;
    // The work tint differs from the hex ProviderLook::of() holds for the same key, so a change in
    // one table does not carry over to the other.
    if (provider == u"work"_s)
        return u"2F9E63"_s;
    return u"4772FA"_s;
}

// The mode box's entries in the order of syncModes; two-way only where the provider writes back.
QVariantList syncModeChoices(bool allowsTwoWay)
{
    // A choice's position is the index setCalendarSyncMode() receives and looks up in syncModes.
    // Two-way comes last, so leaving it out keeps "off" at 0 and "oneWay" at 1.
    QList<MenuChoice> choices { MenuChoice(IntegrationsController::tr("Off"), syncModes[0]),
                                MenuChoice(IntegrationsController::tr("One-way"), syncModes[1]) };
    if (allowsTwoWay)
        choices.append(MenuChoice(IntegrationsController::tr("Two-way"), syncModes[2]));
    return MenuChoice::list(choices);
}

// Any mode other than "live" counts as sample data, an empty one included.
bool isLive(const CalendarAccount &account)
{
    return account.mode() == u"live"_s;
}
} // namespace

// m_syncing starts from the accounts the service is already syncing, so the first followSyncing()
// compares against the real state. m_accounts is the last member and is therefore destroyed first,
// while the sets and references its roles read through this still exist.
IntegrationsController::IntegrationsController(ModelContext &context, CalendarSyncService &sync,
                                               AppleCalendarProvider &systemCalendar, SettingsStore &settings,
                                               UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_sync(sync)
    , m_systemCalendar(systemCalendar)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_syncing(sync.syncingAccountIDs())
    , m_accounts(context)
{
    // The system's account always shows; the others while enabled, or to an administrator.
    FetchDescriptor<CalendarAccount> listed;
    // isAdmin() is asked when the predicate runs, not once here, so the list can follow a later
    // change of the administrator key.
    listed.predicate = [this](const CalendarAccount &account) {
        return account.provider() == u"apple"_s || account.isEnabled() || isAdmin();
    };
    listed.sortBy = { SortDescriptor<CalendarAccount>::by(&CalendarAccount::provider) };
    m_accounts.setQuery(LiveQuery::of(std::move(listed)));
    addRoles();
    connect(&context, &ModelContext::changesPublished, this, &IntegrationsController::followCalendars);
    connect(&sync, &CalendarSyncService::syncingAccountIDsChanged, this, &IntegrationsController::followSyncing);
    // The handler does not look at which calendars have problems, so the roles of every card are
    // refreshed.
    connect(&sync, &CalendarSyncService::calendarProblemsChanged, this, [this] { m_accounts.refreshRoles(); });
    connect(&defaults, &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key != DevConsole::adminKey())
            return;
        // The administrator key decides which accounts pass the predicate, so rows may come or go
        // and refreshing the roles alone would not do. The footnote depends on the same key.
        m_accounts.refresh();
        Q_EMIT footnoteChanged();
    });
}

void IntegrationsController::addRoles()
{
    m_accounts.addPropertyRole("displayName", "displayName");
    m_accounts.addPropertyRole("isEnabled", "isEnabled");
    // The names in braces are the properties the function reads. A role that starts to read
    // another property needs it added there, or a change of that property would not be announced
    // for the role.
    m_accounts.addRole<CalendarAccount>(
        "switchHelp",
        [](const CalendarAccount &account) {
            return (account.isEnabled() ? tr("Disable %1") : tr("Enable %1")).arg(account.displayName());
        },
        { "isEnabled", "displayName" });
    m_accounts.addRole<CalendarAccount>(
        "symbol", [](const CalendarAccount &account) { return ProviderLook::of(account.provider()).symbol; },
        { "provider" });
    m_accounts.addRole<CalendarAccount>(
        "tint", [](const CalendarAccount &account) { return ColorHex::color(accountTint(account.provider())); },
        { "provider" });
    m_accounts.addRole<CalendarAccount>(
        "modeText",
        [](const CalendarAccount &account) { return isLive(account) ? tr("Connected") : tr("Sample data"); },
        { "mode" });
    m_accounts.addRole<CalendarAccount>("isLive", [](const CalendarAccount &account) { return isLive(account); },
                                        { "mode" });
    m_accounts.addRole<CalendarAccount>("statusText",
                                        [](const CalendarAccount &account) {
                                            // An error takes the place of the last sync time: an
                                            // account that synced at 9:00 and failed later shows
                                            // the error text only.
                                            const std::optional<QString> error = account.lastSyncError();
                                            return error ? *error : lastSyncText(account.lastSyncAt());
                                        },
                                        { "lastSyncError", "lastSyncAt" });
    m_accounts.addRole<CalendarAccount>(
        "hasError", [](const CalendarAccount &account) { return account.lastSyncError().has_value(); },
        { "lastSyncError" });
    m_accounts.addRole<CalendarAccount>(
        "showsConnect",
        [](const CalendarAccount &account) { return account.provider() == u"apple"_s && !isLive(account); },
        { "provider", "mode" });
    // What the controller keeps and the account's calendars are announced by the controller.
    m_accounts.addRole<CalendarAccount>(
        "isSyncing", [this](const CalendarAccount &account) { return m_sync.isSyncing(account.id()); });
    m_accounts.addRole<CalendarAccount>(
        "expanded", [this](const CalendarAccount &account) { return m_expanded.contains(account.id()); });
    m_accounts.addRole<CalendarAccount>("countText", [](const CalendarAccount &account) {
        const int count = int(account.calendars().size());
        return tr("%n calendar(s)", nullptr, count);
    });
    m_accounts.addRole<CalendarAccount>("calendars",
                                        [this](const CalendarAccount &account) { return calendarRows(account); });
}

// An empty set returns at once, so callers may pass the result of a comparison without checking it
// first.
void IntegrationsController::refreshAccounts(const QSet<QUuid> &accountIDs)
{
    if (!accountIDs.isEmpty())
        m_accounts.refreshRoles(
            [&accountIDs](const PersistentModel &account) { return accountIDs.contains(account.id()); });
}

// Collects the ids of the accounts whose calendars were inserted or updated and refreshes those
// cards together. The set merges duplicates: an import that adds ten calendars to one account
// refreshes that account once.
void IntegrationsController::followCalendars(const ModelChanges &changes)
{
    const EntityType &type = ExternalCalendar::staticEntityType();
    if (!changes.touches(type))
        return;
    // A deleted calendar no longer names its account: every card counts again.
    if (!changes.deleted(type).isEmpty()) {
        m_accounts.refreshRoles();
        return;
    }
    QSet<QUuid> changed;
    // The cast relies on the records coming from lists asked for with the ExternalCalendar type. A
    // calendar without an account has no card and is passed over.
    const auto note = [&changed](const PersistentModel *record) {
        if (const CalendarAccount *account = static_cast<const ExternalCalendar *>(record)->account())
            changed.insert(account->id());
    };
    for (const PersistentModel *record : changes.inserted(type))
        note(record);
    for (const ModelChanges::Update &update : changes.updated(type))
        note(update.record);
    refreshAccounts(changed);
}

// Refreshes only the accounts that started or stopped syncing. With A and B before and B and C
// now, the two differences give C and A, and B's card is left alone.
void IntegrationsController::followSyncing()
{
    const QSet<QUuid> now = m_sync.syncingAccountIDs();
    refreshAccounts((now - m_syncing) | (m_syncing - now));
    // Stored last, since both differences above need the previous set.
    m_syncing = now;
}

bool IntegrationsController::isAdmin() const
{
    // A key that was never set counts as false, so a fresh installation shows the ordinary list
    // and footnote.
    return m_defaults.value(DevConsole::adminKey()).value_or(false).toBool();
}

QString IntegrationsController::footnote() const
{
    QString twoWay =
        tr("Two-way sync (editing an event in Quorvale and pushing it back) is available for System Calendar.");
    if (!isAdmin())
        return twoWay;
    return tr("%1 Google and the work calendar are developer previews shown with sample data.").arg(twoWay);
}

// The account's card shows this when there is no error. Today, the day and the year are all taken
// from the same calendar, so the parts of the text agree about where a day begins.
QString IntegrationsController::lastSyncText(const std::optional<QDateTime> &lastSyncAt)
{
    if (!lastSyncAt)
        return tr("Not synced yet");
    const Calendar calendar = Calendar::current();
    const QLocale locale = calendar.locale();
    const QString time = DateHelpers::shortTime(*lastSyncAt, calendar);
    if (calendar.isInToday(*lastSyncAt))
        return tr("Last synced %1").arg(time);
    // An earlier day shows its date too, so an old sync never passes for today's.
    const QDate day = calendar.dateOf(*lastSyncAt);
    // The year appears only when it is not the current one: seen on 3 January 2025, a sync of 28
    // December 2024 reads "28 Dec 2024", and one of 2 January reads "2 Jan".
    const QString format = day.year() == calendar.dateOf(Clock::now()).year() ? u"d MMM"_s : u"d MMM yyyy"_s;
    return tr("Last synced %1, %2").arg(locale.toString(day, format), time);
}

// Builds the rows afresh each time the role is read, sorting a local list so that the account's
// own order stays as it is.
QVariantList IntegrationsController::calendarRows(const CalendarAccount &account) const
{
    QList<ExternalCalendar *> calendars = account.calendars();
    QCollator collator;
    // Names that differ only in case compare as equal; the stable sort then keeps them in the
    // order the account gave.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(calendars.begin(), calendars.end(),
                     [&collator](const ExternalCalendar *a, const ExternalCalendar *b) {
                         return collator.compare(a->name(), b->name()) < 0;
                     });
    QList<ExternalCalendarRow> rows;
    // Only the system's account offers two-way sync, so its provider key decides the choices for
    // all its rows.
    for (ExternalCalendar *calendar : std::as_const(calendars))
        rows.append(calendarRow(calendar, account.provider() == u"apple"_s));
    return qmlValueList(rows);
}

// Gathers three kinds of file problem, unread, cut and shortened, into a one-line summary and a
// list of files with a reason for each. A file reported for two kinds appears twice in the list,
// once with each reason.
ExternalCalendarRow IntegrationsController::calendarRow(ExternalCalendar *calendar, bool allowsTwoWay) const
{
    const QList<UnreadFileDTO> unread = m_sync.unreadFiles(calendar->id());
    const QStringList cut = m_sync.cutFiles(calendar->id());
    const QStringList shortened = m_sync.cutFiles(calendar->id(), CutFileDTO::What::Texts);
    const qsizetype count = unread.size();
    QList<CalendarProblemFile> files;
    // Only the file name is kept, not its folder, so two files of the same name in different
    // folders look alike in the list.
    for (const UnreadFileDTO &file : unread)
        files.append({ .name = QFileInfo(file.path).fileName(), .error = file.error });
    for (const QString &file : cut)
        files.append({ .name = QFileInfo(file).fileName(),
                       .error = tr("Its events repeat more often than one read of the calendar "
                                   "takes in; those nearest today are shown") });
    for (const QString &file : shortened)
        files.append({ .name = QFileInfo(file).fileName(),
                       .error = tr("Some of its titles or notes are longer than Quorvale keeps; "
                                   "they are shown shortened") });
    const bool shown = m_problemFilesShown.contains(calendar->id());
    // Each part starts in lower case because it may follow another. Two unread files and one cut
    // file a.ics give "2 file(s) could not be read · some repeating events are not all shown
    // (a.ics)" before translation.
    QStringList problems;
    if (count > 0)
        problems.append(tr("%n file(s) could not be read", nullptr, int(count)));
    // The file is named where a single one was cut; more are listed below the line.
    if (cut.size() == 1)
        problems.append(tr("some repeating events are not all shown (%1)").arg(QFileInfo(cut.first()).fileName()));
    else if (!cut.isEmpty())
        problems.append(tr("some repeating events are not all shown (%n files)", nullptr, int(cut.size())));
    if (shortened.size() == 1)
        problems.append(
            tr("some titles or notes are shown shortened (%1)").arg(QFileInfo(shortened.first()).fileName()));
    else if (!shortened.isEmpty())
        problems.append(tr("some titles or notes are shown shortened (%n files)", nullptr, int(shortened.size())));
    QString problem = problems.join(u" · "_s);
    // The capital is set after joining, so only the first part gets it; a leading digit stays as
    // it is. The check is needed because an empty text has no first character.
    if (!problem.isEmpty())
        problem[0] = problem[0].toUpper();
    const QString problemToolTip = files.isEmpty() ? QString() : shown ? tr("Hide the files") : tr("Show the files");
    // syncModeIndex is -1 when the stored mode is not in syncModes. showsProblemFiles also asks
    // for files, because the calendar's id stays in m_problemFilesShown after its problems are
    // gone.
    return { .object = calendar,
             .name = calendar->name(),
             .color = ColorHex::color(calendar->colorHex()),
             .isVisible = calendar->isVisible(),
             .visibleHelp = calendar->isVisible() ? tr("Hide on calendar") : tr("Show on calendar"),
             .syncModeIndex = int(syncModes.indexOf(calendar->syncMode())),
             .syncModeChoices = syncModeChoices(allowsTwoWay),
             .problemText = problem,
             .problemToolTip = problemToolTip,
             .showsProblemFiles = !files.isEmpty() && shown,
             .problemFiles = qmlValueList(files) };
}

void IntegrationsController::appear()
{
    // Seeding comes first so that accounts made on the first visit are already there for the sync
    // that follows.
    m_sync.seedAccountsIfNeeded(m_context);
    m_sync.syncAll(m_context);
}

// Takes null and does nothing, which lets callers pass a failed cast or the account of a calendar
// that has none.
void IntegrationsController::resync(CalendarAccount *account)
{
    if (account)
        m_sync.sync(account, m_context);
}

void IntegrationsController::setEnabled(QObject *record, bool enabled)
{
    auto *account = qobject_cast<CalendarAccount *>(record);
    // A switch that reports the value the account already has stops here and starts no second
    // sync.
    if (!account || account->isEnabled() == enabled)
        return;
    account->setIsEnabled(enabled);
    // Enabling imports at once; disabling only sets the flag and leaves the imported calendars
    // untouched here.
    if (enabled)
        resync(account);
}

void IntegrationsController::syncNow(QObject *account)
{
    resync(qobject_cast<CalendarAccount *>(account));
}

void IntegrationsController::toggleExpanded(QObject *record)
{
    if (auto *account = qobject_cast<CalendarAccount *>(record)) {
        // remove() returns true when the id was there, so one call both tests and collapses;
        // otherwise the id is inserted and the card expands.
        if (!m_expanded.remove(account->id()))
            m_expanded.insert(account->id());
        // The set is not a property of the account, so no store change would tell the view about
        // it.
        refreshAccounts({ account->id() });
    }
}

void IntegrationsController::toggleProblemFiles(QObject *record)
{
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record)) {
        if (!m_problemFilesShown.remove(calendar->id()))
            m_problemFilesShown.insert(calendar->id());
        // What is shown is kept for each calendar, but its row lives inside the account's
        // calendars role, so the whole card is refreshed.
        if (const CalendarAccount *account = calendar->account())
            refreshAccounts({ account->id() });
    }
}

void IntegrationsController::addSource(const QUrl &source)
{
    // toLocalFile() gives an empty path for a URL that is not a local file, and such a choice is
    // ignored.
    const QString path = source.toLocalFile();
    if (path.isEmpty())
        return;
    QStringList chosen = m_settings.calendarSources();
    // Choosing a path that is already listed adds no duplicate, yet the steps below still run and
    // import it again.
    if (!chosen.contains(path))
        chosen.append(path);
    m_settings.setCalendarSources(chosen);
    // The provider gets the new list before the accounts are synced below; the other way round,
    // that sync would start with the old sources.
    m_systemCalendar.setSources(chosen);
    qCInfo(lcCalendar, "calendar sources now %lld", qlonglong(chosen.size()));
    // A failed fetch becomes an empty list: the sources stay saved, but nothing is synced now.
    for (CalendarAccount *account : m_context.fetch(FetchDescriptor<CalendarAccount> {}).valueOr({})) {
        if (account->provider() == u"apple"_s)
            resync(account);
    }
}

// The calendar must not be null; both callers check it. A failed save is logged and the sync still
// runs, with the change held in the context.
void IntegrationsController::saveCalendarChange(ExternalCalendar *calendar)
{
    if (const StoreStatus saved = m_context.save(); !saved.isOk())
        qCWarning(lcCalendar, "calendar choice save failed: %s", qUtf8Printable(saved.error()));
    resync(calendar->account());
}

void IntegrationsController::setCalendarVisible(QObject *record, bool visible)
{
    // An unchanged value is dropped here, which spares a save and a sync.
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record); calendar && calendar->isVisible() != visible) {
        calendar->setIsVisible(visible);
        saveCalendarChange(calendar);
    }
}

void IntegrationsController::setCalendarSyncMode(QObject *record, int modeIndex)
{
    // The bounds check keeps an index of -1, as a box without a selection gives, away from at().
    // Index 1 becomes "oneWay".
    if (modeIndex < 0 || modeIndex >= syncModes.size())
        return;
    const QString &mode = syncModes.at(modeIndex);
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record); calendar && calendar->syncMode() != mode) {
        calendar->setSyncMode(mode);
        saveCalendarChange(calendar);
    }
}

// Saves without a sync, unlike visibility and mode, and stores the text as given without checking
// that it is a colour.
void IntegrationsController::setCalendarColor(QObject *record, const QString &colorHex)
{
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record)) {
        calendar->setColorHex(colorHex);
        if (const StoreStatus saved = m_context.save(); !saved.isOk())
            qCWarning(lcCalendar, "calendar colour save failed: %s", qUtf8Printable(saved.error()));
    }
}
