/*
 * Drives the sync settings: the method and service in use, the state of syncing, the latest
 * conflicts, and the actions that switch, sync, connect and delete. Settings, engine state and
 * theme are read on demand, and attach joins their signals into the one changed signal; the
 * conflict rows are held here and reloaded when the store reports a change to them. A switch of
 * service ends the session, rebuilds the back end, then restores a session and queues a full
 * upload. The getters that read the engine or the settings need attach to have run.
 */
#include "app/account/synctabcontroller.h"

#include "app/account/accountui.h"
#include "app/activity/relativetime.h"
#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/models/syncconflict.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/network/devconsole.h"
#include "core/services/sync/network/remoteflags.h"
#include "core/services/sync/signedinuser.h"
#include "core/services/sync/syncengine.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/timer.h"

#include <QCoroTask>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
constexpr qsizetype listedConflicts = 10;
// Ages read in minutes at the finest.
constexpr std::chrono::minutes ageInterval { 1 };
// These are the values kept in the settings, so an altered one would no longer match a choice
// already saved.
const QString icloudBackend = u"icloud"_s;
const QString cloudBackend = u"azure"_s;
const QString customBackend = u"custom"_s;

struct BackendChoice {
    const char *label;
    QString value;
};

// QT_TRANSLATE_NOOP only marks the labels for extraction; backendChoices translates them when
// asked, since this table is built before a translator can be installed. The table must stay below
// the strings it copies, because statics in one file are initialised from top to bottom. The order
// of the rows is the index that backendIndex returns.
const BackendChoice backendChoiceTable[] = {
    { QT_TRANSLATE_NOOP("SyncTabController", "Quorvale Cloud (Azure)"), cloudBackend },
    { QT_TRANSLATE_NOOP("SyncTabController", "Legacy cloud (rollback)"), u"supabase"_s },
    { QT_TRANSLATE_NOOP("SyncTabController", "Demo (on this computer)"), u"demo"_s },
    { QT_TRANSLATE_NOOP("SyncTabController", "Custom Supabase"), customBackend },
};

QString relativeToNow(const QDateTime &instant)
{
    return RelativeTime::format(instant, Clock::now(), Calendar::current());
}

QString conflictTitle(const SyncConflict &conflict)
{
    // An untitled conflict shows its kind with a capital, so "task" becomes "Task". An empty kind
    // is returned as it is, because first(1) needs at least one character.
    if (!conflict.entityTitle().isEmpty())
        return conflict.entityTitle();
    const QString kind = conflict.entityKind();
    return kind.isEmpty() ? kind : kind.first(1).toUpper() + kind.sliced(1);
}

FetchDescriptor<SyncConflict> newestConflictsFirst()
{
    FetchDescriptor<SyncConflict> fetch;
    fetch.sortBy = { SortDescriptor<SyncConflict>::by(&SyncConflict::occurredAt, Qt::DescendingOrder) };
    return fetch;
}
} // namespace

SyncTabController::SyncTabController(QObject *parent)
    : QObject(parent)
{
}

SyncTabController::SyncTabController(SyncEngine &engine, SettingsStore &settings, ModelContext &context,
                                     ThemeManager &theme, TimerSource &timers, DevConsole *console, RemoteFlags *flags,
                                     QObject *parent)
    : QObject(parent)
{
    attach(engine, settings, context, theme, timers, console, flags);
}

// Defined in this file, where the timer's header is included, so m_ageTimer is destroyed with its
// full type known.
SyncTabController::~SyncTabController() = default;

void SyncTabController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.syncEngine(), services.settings(), services.context(), services.theme(), services.timers(),
           services.devConsole(), services.remoteFlags());
}

void SyncTabController::attach(SyncEngine &engine, SettingsStore &settings, ModelContext &context, ThemeManager &theme,
                               TimerSource &timers, DevConsole *console, RemoteFlags *flags)
{
    m_engine = &engine;
    m_settings = &settings;
    m_context = &context;
    m_theme = &theme;
    m_console = console;
    m_flags = flags;
    // A braced list needs one type throughout, so a signal with a different signature has to be
    // connected on its own.
    for (auto signal : { &SyncEngine::statusChanged, &SyncEngine::lastSyncAtChanged, &SyncEngine::pendingCountChanged,
                         &SyncEngine::sessionChanged, &SyncEngine::isOnlineChanged })
        connect(&engine, signal, this, &SyncTabController::changed);
    for (auto signal : { &SettingsStore::syncEnabledChanged, &SettingsStore::syncBackendChanged,
                         &SettingsStore::supabaseURLChanged, &SettingsStore::supabaseKeyChanged })
        connect(&settings, signal, this, &SyncTabController::changed);
    connect(&theme, &ThemeManager::accentIDChanged, this, &SyncTabController::changed);
    connect(&theme, &ThemeManager::paletteChanged, this, &SyncTabController::changed);
    // The console and the flags may be null; without them isAdmin is false and the announcement
    // empty.
    if (console)
        connect(console, &DevConsole::isAdminChanged, this, &SyncTabController::changed);
    if (flags)
        connect(flags, &RemoteFlags::announcementChanged, this, &SyncTabController::changed);
    // Changes that leave the conflicts alone cause no fetch here.
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(SyncConflict::staticEntityType()))
            reloadConflicts();
    });
    // The roles are registered before reloadConflicts supplies the first rows.
    m_conflicts.addRole<SyncConflict>("title", [](const SyncConflict &c) { return conflictTitle(c); });
    m_conflicts.addRole<SyncConflict>("detail", [](const SyncConflict &c) { return c.detail(); });
    m_conflicts.addRole<SyncConflict>("localWon", [](const SyncConflict &c) { return c.resolution() == u"localWon"; });
    // Any resolution other than "localWon" reads as the remote version, an unknown one included.
    m_conflicts.addRole<SyncConflict>("badgeText", [](const SyncConflict &c) {
        return c.resolution() == u"localWon" ? tr("Your version") : tr("Remote version");
    });
    m_conflicts.addRole<SyncConflict>("age", [](const SyncConflict &c) { return relativeToNow(c.occurredAt()); });
    reloadConflicts();
    // Ages depend on the clock, and no other signal tells that time has passed, so a timer has
    // them read again every minute.
    m_ageTimer = timers.createTimer();
    connect(m_ageTimer.get(), &Timer::timeout, this, &SyncTabController::refreshAges);
    m_ageTimer->start(ageInterval);
}

// Brings the ages in the rows up to date without a fetch; the changed signal does the same for the
// "Last synced" line, which is also relative to now.
void SyncTabController::refreshAges()
{
    m_conflicts.refreshRoles();
    Q_EMIT changed();
}

void SyncTabController::reloadConflicts()
{
    // A failed fetch shows as an empty list. The smaller of the two sizes is taken because first()
    // must not be asked for more than there is: 3 conflicts give 3 rows, 25 give 10.
    const QList<SyncConflict *> all = m_context->fetch(newestConflictsFirst()).valueOr({});
    m_conflicts.setRows(ListRow::ofEach(all.first(std::min(all.size(), listedConflicts))));
    Q_EMIT changed();
}

// The sync switch outranks the stored service: with it off the answer is Off whatever is chosen.
// Every service except iCloud counts as Cloud, the developer ones included; usesCloud is what
// tells those apart.
SyncTabController::Method SyncTabController::method() const
{
    if (!m_settings || !m_settings->syncEnabled())
        return Method::Off;
    return m_settings->syncBackend() == icloudBackend ? Method::ICloud : Method::Cloud;
}

bool SyncTabController::usesCloud() const
{
    // The order matters: method() is Cloud only when there are settings, and usesDeveloperService
    // reads them without a test.
    return method() == Method::Cloud && !usesDeveloperService();
}

bool SyncTabController::isSignedIn() const
{
    return m_engine && m_engine->session().has_value();
}

QString SyncTabController::announcement() const
{
    return m_flags ? m_flags->announcementText() : QString();
}

bool SyncTabController::usesDeveloperService() const
{
    // Covers each row of the choice table except the main cloud. A developer service added there
    // has to be added here too, or usesCloud would take it for the main one.
    const QString &backend = m_settings->syncBackend();
    return backend == u"demo" || backend == customBackend || backend == u"supabase";
}

QString SyncTabController::methodFooter() const
{
    QString base;
    switch (method()) {
    case Method::Cloud:
        base = tr("Quorvale Cloud keeps your tasks, lists, and habits in sync on all your devices, and lets you share "
                  "with someone.");
        break;
    case Method::ICloud:
        base = tr("iCloud sync is free and private. Your data travels through your own iCloud account, and you don't "
                  "need a Quorvale account.");
        break;
    case Method::Off:
        base = tr("Sync is off. Your tasks, lists, and habits stay on this computer and aren't uploaded.");
        break;
    }
    // With sync off no service is in use, whichever one is chosen.
    if (method() == Method::Off || !usesDeveloperService())
        return base;
    // The last branch can only be the legacy service, since usesDeveloperService lets just three
    // values through and the other two are tested first.
    const QString &backend = m_settings->syncBackend();
    const QString service = backend == u"demo" ? tr("practice cloud")
        : backend == customBackend             ? tr("your own server")
                                               : tr("the legacy cloud");
    // Only an admin has the Developer section; everyone else switches back with the row above.
    if (isAdmin())
        return tr("%1 Currently using a developer service (%2). See Developer below.").arg(base, service);
    return tr("%1 Currently using a developer service (%2). Choose Quorvale Cloud above to switch back.")
        .arg(base, service);
}

QString SyncTabController::accountFooter() const
{
    return isSignedIn()
        ? tr("You're signed in. Quorvale keeps your tasks, lists, and habits in sync. Changes are saved "
             "on this computer and uploaded when you're online.")
        : tr("Create a free account (or sign in) to keep your tasks, lists, and habits in sync "
             "everywhere. Everything is also saved on this computer and works offline.");
}

QString SyncTabController::statusTitle() const
{
    const SyncStatus status = m_engine->status();
    // An error puts its own message in the title. The kinds are listed without a default, so the
    // compiler can warn when a new one is added.
    switch (status.kind()) {
    case SyncStatus::Kind::Error:
        return status.message();
    case SyncStatus::Kind::Disabled:
        return tr("Sync off");
    case SyncStatus::Kind::Offline:
        return tr("Offline \u2014 changes saved locally");
    case SyncStatus::Kind::Idle:
        return tr("Synced");
    case SyncStatus::Kind::Syncing:
        break;
    }
    return tr("Syncing\u2026");
}

QString SyncTabController::statusSubtitle() const
{
    const std::optional<QDateTime> last = m_engine->lastSyncAt();
    return last ? tr("Last synced %1").arg(relativeToNow(*last)) : tr("Not synced yet");
}

QColor SyncTabController::statusColor() const
{
    return AccountUI::statusColor(m_engine->status(), *m_theme);
}

bool SyncTabController::isSyncing() const
{
    return m_engine->status().kind() == SyncStatus::Kind::Syncing;
}

bool SyncTabController::canSyncNow() const
{
    return m_engine->isOnline() && !isSyncing();
}

qsizetype SyncTabController::pendingCount() const
{
    return m_engine->pendingCount();
}

QString SyncTabController::pendingText() const
{
    // Formatted for the user's locale, so a number such as 1234 may get a group separator.
    return QLocale().toString(m_engine->pendingCount());
}

bool SyncTabController::isOnline() const
{
    return m_engine->isOnline();
}

bool SyncTabController::isAdmin() const
{
    return m_console && m_console->isAdmin();
}

QVariantList SyncTabController::backendChoices() const
{
    QList<MenuChoice> choices;
    for (const BackendChoice &choice : backendChoiceTable)
        choices.append(
            MenuChoice(tr(choice.label), choice.value).markedCurrent(choice.value == m_settings->syncBackend()));
    return MenuChoice::list(choices);
}

// Returns -1 when the stored service has no row in the table, as with iCloud, which is a method of
// its own; backendChoices then marks no row as current.
int SyncTabController::backendIndex() const
{
    for (int i = 0; i < int(std::size(backendChoiceTable)); ++i) {
        if (backendChoiceTable[i].value == m_settings->syncBackend())
            return i;
    }
    return -1;
}

bool SyncTabController::showsCustomProject() const
{
    return m_settings->syncBackend() == customBackend;
}

QString SyncTabController::projectURL() const
{
    return m_settings->supabaseURL();
}

QString SyncTabController::projectKey() const
{
    return m_settings->supabaseKey();
}

// Asks the store rather than the list model, which stops at ten rows: with 25 conflicts the
// summary says 25.
qsizetype SyncTabController::conflictCount() const
{
    return m_context->fetchCount(FetchDescriptor<SyncConflict>()).valueOr(0);
}

QString SyncTabController::conflictSummary() const
{
    return tr("%1 resolved").arg(conflictCount());
}

QString SyncTabController::deleteAccountSubtitle() const
{
    // The last failure takes the place of the explanation until the next attempt clears it.
    return m_deleteAccountError.isEmpty() ? tr("Permanently removes your account and its data from the sync server.")
                                          : m_deleteAccountError;
}

QString SyncTabController::icloudSubtitle() const
{
    return m_icloudError.isEmpty() ? tr("Check that you're signed in to iCloud in the desktop's settings.")
                                   : m_icloudError;
}

void SyncTabController::refreshAdminStatus()
{
    // The small coroutine owns the task until it ends. Nothing is read from it here, because a
    // change of status arrives through isAdminChanged.
    if (m_console)
        [](QCoro::Task<> asking) -> QCoro::Task<> { co_await std::move(asking); }(m_console->refreshAdminStatus());
}

// Queues the upload only after the restore has ended, whether or not a session came back. The
// guard is on the engine and not on this controller, so closing the tab does not cancel the
// upload.
void SyncTabController::restoreAndUpload()
{
    [](QPointer<SyncEngine> engine, QCoro::Task<> restoring) -> QCoro::Task<> {
        co_await std::move(restoring);
        if (engine)
            engine->enqueueFullReupload();
    }(QPointer(m_engine), m_engine->restoreSession());
}

void SyncTabController::chooseCloud()
{
    // Without this, choosing the method already in use would end the user's session.
    if (usesCloud())
        return;
    // The session belongs to the service being left, so it ends before the back end is replaced.
    // Both settings are written before the rebuild, so the new choice is in place when the back
    // end is made.
    m_engine->setSession(std::nullopt);
    m_settings->setSyncBackend(cloudBackend);
    m_settings->setSyncEnabled(true);
    m_engine->rebuildBackend();
    restoreAndUpload();
}

// Turns off only the switch; the stored service stays as it was, and method() reports Off from the
// switch alone. The backfill markers are cleared while the engine still has its session.
void SyncTabController::chooseOff()
{
    if (method() == Method::Off)
        return;
    m_engine->clearBackfillMarkers();
    m_settings->setSyncEnabled(false);
    m_engine->setSession(std::nullopt);
}

void SyncTabController::syncNow()
{
    // The test is made again here, so a call while offline or during a running pass does nothing.
    if (canSyncNow())
        [](QCoro::Task<> passing) -> QCoro::Task<> { co_await std::move(passing); }(m_engine->syncNow());
}

// Callers store the changed setting first; this then ends the session with the old server,
// rebuilds the back end and tries to restore a session with the new one.
void SyncTabController::switchServer()
{
    m_engine->setSession(std::nullopt);
    m_engine->rebuildBackend();
    restoreAndUpload();
}

void SyncTabController::chooseBackend(const QString &backend)
{
    // Choosing the current service again must not reach switchServer, which would end the session.
    if (backend == m_settings->syncBackend())
        return;
    m_settings->setSyncBackend(backend);
    switchServer();
}

// Each new value ends the session and rebuilds the back end, so this is meant for a finished
// address and not for every key typed. Entering an address and then a key switches twice.
void SyncTabController::setProjectURL(const QString &url)
{
    if (url == m_settings->supabaseURL())
        return;
    m_settings->setSupabaseURL(url);
    switchServer();
}

void SyncTabController::setProjectKey(const QString &key)
{
    if (key == m_settings->supabaseKey())
        return;
    m_settings->setSupabaseKey(key);
    switchServer();
}

void SyncTabController::clearConflicts()
{
    // Removes every conflict in the store, not only the ten listed.
    for (SyncConflict *conflict : m_context->fetch<SyncConflict>().valueOr({}))
        m_context->remove(conflict);
    if (const StoreStatus saved = m_context->save(); !saved.isOk())
        qCWarning(lcSync, "clearing conflicts failed to save: %s", qUtf8Printable(saved.detail()));
    // Reloaded here whether or not the save worked, so the list shows what the context now holds;
    // a failed save is only logged.
    reloadConflicts();
}

void SyncTabController::deleteAccount()
{
    if (m_isDeletingAccount)
        return;
    // Set before the request is made, so a second call returns at once while the first is waiting.
    // It is cleared after success and failure alike, or deletion could not be tried again.
    m_isDeletingAccount = true;
    m_deleteAccountError.clear();
    Q_EMIT changed();
    [](QPointer<SyncTabController> self, QCoro::Task<SyncResult<void>> deleting) -> QCoro::Task<> {
        const SyncResult<void> result = co_await std::move(deleting);
        if (!self)
            co_return;
        // The message reaches the user through deleteAccountSubtitle.
        if (!result.isOk())
            self->m_deleteAccountError = AccountUI::readableError(result.error());
        self->m_isDeletingAccount = false;
        Q_EMIT self->changed();
    }(QPointer(this), m_engine->deleteAccount());
}

void SyncTabController::connectICloud()
{
    if (m_connectingICloud)
        return;
    m_connectingICloud = true;
    Q_EMIT changed();
    [](QPointer<SyncTabController> self, QPointer<SyncBackend> backend) -> QCoro::Task<> {
        std::optional<SyncSession> session;
        // There is no form to fill in for iCloud, so connecting means asking the back end to
        // restore a session. A missing back end and an answer without a session both end in the
        // error below.
        if (backend)
            session = (co_await backend->restoreSession()).session;
        if (!self)
            co_return;
        if (session) {
            // The same order as after a sign-in with the form: the account row first, then the
            // session, then the full upload that needs it.
            SignedInUser::upsertMe(*session, *self->m_context);
            self->m_engine->setSession(session);
            self->m_engine->enqueueFullReupload();
        } else {
            self->m_icloudError = tr("Couldn't reach iCloud. Check that you're signed in to iCloud in the desktop's "
                                     "settings, then try again.");
        }
        // Released on both outcomes, so the user can try again after a failure.
        self->m_connectingICloud = false;
        Q_EMIT self->changed();
    }(QPointer(this), QPointer(m_engine->backend()));
}
