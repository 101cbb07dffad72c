#include "app/integrations/integrationscontroller.h"

#include "app/integrations/providerlook.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/shell/settingsstore.h"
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
    if (provider == u"work"_s)
        return u"2F9E63"_s;
    return u"4772FA"_s;
}
} // namespace

IntegrationsController::IntegrationsController(ModelContext &context, CalendarSyncService &sync,
                                               AppleCalendarProvider &systemCalendar, SettingsStore &settings,
                                               UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_sync(sync)
    , m_systemCalendar(systemCalendar)
    , m_settings(settings)
    , m_defaults(defaults)
{
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(0);
    connect(&m_rebuild, &QTimer::timeout, this, &IntegrationsController::rebuild);
    connect(&context, &ModelContext::changesPublished, &m_rebuild, qOverload<>(&QTimer::start));
    connect(&sync, &CalendarSyncService::syncingAccountIDsChanged, &m_rebuild, qOverload<>(&QTimer::start));
    connect(&sync, &CalendarSyncService::calendarProblemsChanged, &m_rebuild, qOverload<>(&QTimer::start));
    connect(&defaults, &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == u"dev.isAdmin"_s)
            m_rebuild.start();
    });
    rebuild();
}

bool IntegrationsController::isAdmin() const
{
    return m_defaults.value(u"dev.isAdmin"_s).value_or(false).toBool();
}

QString IntegrationsController::footnote() const
{
    const QString twoWay =
        tr("Two-way sync (editing an event in Quorvale and pushing it back) is available for System Calendar.");
    if (!isAdmin())
        return twoWay;
    return tr("%1 Google and the work calendar are developer previews shown with sample data.").arg(twoWay);
}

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
    const QString format = day.year() == calendar.dateOf(Clock::now()).year() ? u"d MMM"_s : u"d MMM yyyy"_s;
    return tr("Last synced %1, %2").arg(locale.toString(day, format), time);
}

void IntegrationsController::rebuild()
{
    m_rebuild.stop();
    QList<CalendarAccount *> accounts = m_context.fetch(FetchDescriptor<CalendarAccount> {}).valueOr({});
    std::stable_sort(accounts.begin(), accounts.end(),
                     [](const CalendarAccount *a, const CalendarAccount *b) { return a->provider() < b->provider(); });
    const bool admin = isAdmin();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_accounts.clear();
    for (CalendarAccount *account : std::as_const(accounts)) {
        if (account->provider() != u"apple"_s && !account->isEnabled() && !admin)
            continue;
        const bool live = account->mode() == u"live"_s;
        QList<ExternalCalendar *> calendars = account->calendars();
        std::stable_sort(calendars.begin(), calendars.end(),
                         [&collator](const ExternalCalendar *a, const ExternalCalendar *b) {
                             return collator.compare(a->name(), b->name()) < 0;
                         });
        QVariantList calendarMaps;
        for (ExternalCalendar *calendar : std::as_const(calendars))
            calendarMaps.append(calendarMap(calendar, account->provider() == u"apple"_s));
        const qsizetype count = calendars.size();
        const std::optional<QString> error = account->lastSyncError();
        m_accounts.append(QVariantMap {
            { u"object"_s, QVariant::fromValue<QObject *>(account) },
            { u"displayName"_s, account->displayName() },
            { u"symbol"_s, ProviderLook::of(account->provider()).symbol },
            { u"tint"_s, ColorHex::color(accountTint(account->provider())) },
            { u"modeText"_s, live ? tr("Connected") : tr("Sample data") },
            { u"isLive"_s, live },
            { u"isEnabled"_s, account->isEnabled() },
            { u"statusText"_s, error ? *error : lastSyncText(account->lastSyncAt()) },
            { u"hasError"_s, error.has_value() },
            { u"showsConnect"_s, account->provider() == u"apple"_s && !live },
            { u"isSyncing"_s, m_sync.isSyncing(account->id()) },
            { u"countText"_s,
              count == 1 ? tr("%n calendar", nullptr, int(count)) : tr("%n calendars", nullptr, int(count)) },
            { u"expanded"_s, m_expanded.contains(account->id()) },
            { u"calendars"_s, calendarMaps },
        });
    }
    Q_EMIT accountsChanged();
}

QVariantMap IntegrationsController::calendarMap(ExternalCalendar *calendar, bool allowsTwoWay) const
{
    const QList<UnreadFileDTO> unread = m_sync.unreadFiles(calendar->id());
    const QStringList cut = m_sync.cutFiles(calendar->id());
    const QStringList shortened = m_sync.cutFiles(calendar->id(), CutFileDTO::What::Texts);
    const qsizetype count = unread.size();
    QVariantList files;
    for (const UnreadFileDTO &file : unread)
        files.append(QVariantMap { { u"name"_s, QFileInfo(file.path).fileName() }, { u"error"_s, file.error } });
    for (const QString &file : cut)
        files.append(QVariantMap { { u"name"_s, QFileInfo(file).fileName() },
                                   { u"error"_s,
                                     tr("Its events repeat more often than one read of the calendar "
                                        "takes in; those nearest today are shown") } });
    for (const QString &file : shortened)
        files.append(QVariantMap { { u"name"_s, QFileInfo(file).fileName() },
                                   { u"error"_s,
                                     tr("Some of its titles or notes are longer than Quorvale keeps; "
                                        "they are shown shortened") } });
    const bool shown = m_problemFilesShown.contains(calendar->id());
    QStringList problems;
    if (count > 0)
        problems.append(count == 1 ? tr("%n file could not be read", nullptr, int(count))
                                   : tr("%n files could not be read", nullptr, int(count)));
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
    if (!problem.isEmpty())
        problem[0] = problem[0].toUpper();
    const QString problemToolTip = files.isEmpty() ? QString() : shown ? tr("Hide the files") : tr("Show the files");
    return { { u"object"_s, QVariant::fromValue<QObject *>(calendar) },
             { u"name"_s, calendar->name() },
             { u"colorHex"_s, calendar->colorHex() },
             { u"color"_s, ColorHex::color(calendar->colorHex()) },
             { u"isVisible"_s, calendar->isVisible() },
             { u"syncModeIndex"_s, int(syncModes.indexOf(calendar->syncMode())) },
             { u"allowsTwoWay"_s, allowsTwoWay },
             { u"problemText"_s, problem },
             { u"problemToolTip"_s, problemToolTip },
             { u"showsProblemFiles"_s, !files.isEmpty() && shown },
             { u"problemFiles"_s, files } };
}

void IntegrationsController::appear()
{
    m_sync.seedAccountsIfNeeded(m_context);
    m_sync.syncAll(m_context);
}

void IntegrationsController::resync(CalendarAccount *account)
{
    if (account)
        m_sync.sync(account, m_context);
}

void IntegrationsController::setEnabled(QObject *record, bool enabled)
{
    auto *account = qobject_cast<CalendarAccount *>(record);
    if (!account || account->isEnabled() == enabled)
        return;
    account->setIsEnabled(enabled);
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
        if (!m_expanded.remove(account->id()))
            m_expanded.insert(account->id());
        rebuild();
    }
}

void IntegrationsController::toggleProblemFiles(QObject *record)
{
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record)) {
        if (!m_problemFilesShown.remove(calendar->id()))
            m_problemFilesShown.insert(calendar->id());
        rebuild();
    }
}

void IntegrationsController::addSource(const QUrl &source)
{
    const QString path = source.toLocalFile();
    if (path.isEmpty())
        return;
    QStringList chosen = m_settings.calendarSources();
    if (!chosen.contains(path))
        chosen.append(path);
    m_settings.setCalendarSources(chosen);
    m_systemCalendar.setSources(chosen);
    qCInfo(lcCalendar, "calendar sources now %lld", qlonglong(chosen.size()));
    for (CalendarAccount *account : m_context.fetch(FetchDescriptor<CalendarAccount> {}).valueOr({})) {
        if (account->provider() == u"apple"_s)
            resync(account);
    }
}

void IntegrationsController::saveCalendarChange(ExternalCalendar *calendar)
{
    if (const StoreStatus saved = m_context.save(); !saved.isOk())
        qCWarning(lcCalendar, "calendar choice save failed: %s", qUtf8Printable(saved.error()));
    resync(calendar->account());
}

void IntegrationsController::setCalendarVisible(QObject *record, bool visible)
{
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record); calendar && calendar->isVisible() != visible) {
        calendar->setIsVisible(visible);
        saveCalendarChange(calendar);
    }
}

void IntegrationsController::setCalendarSyncMode(QObject *record, int modeIndex)
{
    if (modeIndex < 0 || modeIndex >= syncModes.size())
        return;
    const QString &mode = syncModes.at(modeIndex);
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record); calendar && calendar->syncMode() != mode) {
        calendar->setSyncMode(mode);
        saveCalendarChange(calendar);
    }
}

void IntegrationsController::setCalendarColor(QObject *record, const QString &colorHex)
{
    if (auto *calendar = qobject_cast<ExternalCalendar *>(record)) {
        calendar->setColorHex(colorHex);
        if (const StoreStatus saved = m_context.save(); !saved.isOk())
            qCWarning(lcCalendar, "calendar colour save failed: %s", qUtf8Printable(saved.error()));
    }
}
