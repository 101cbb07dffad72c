#include "core/services/backup/deleteeverything.h"

#include "core/models/activityevent.h"
#include "core/models/calendaraccount.h"
#include "core/models/changelogentry.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/pomodororecord.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/syncconflict.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/focus/focusengine.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/syncengine.h"
#include "core/services/tasks/taskservice.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "core/support/theme/thememanager.h"
#include "platform/atomicfile.h"
#include "platform/log.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/store/modelcontext.h"
#include "platform/userdefaults.h"

#include <QFile>
#include <optional>

namespace {
template<typename... Records> void eraseInOrder(ModelContext &context)
{
    // Each kind is read after the deletions before it, whose rules may have taken records of it.
    (
        [&context] {
            for (Records *record : context.fetch<Records>().valueOr({}))
                context.remove(record);
        }(),
        ...);
}

void eraseRecords(ModelContext &context)
{
    eraseInOrder<TaskItem, TaskList, ListGroup, Tag, Habit, PomodoroRecord, UserAccount, PartnerLink, TaskComment,
                 ActivityEvent, FocusSession, ForestProfile, CalendarAccount, ExternalCalendar, ExternalEvent,
                 SavedFilter, TaskTemplate, ChangeLogEntry, SyncConflict, SharedBusyBlock>(context);
}

void removeEveryPendingNotification(NotificationCenter &center)
{
    center.pendingRequests([&center](const QList<NotificationRequest> &pending) {
        QStringList identifiers;
        for (const NotificationRequest &request : pending)
            identifiers.append(request.identifier);
        if (!identifiers.isEmpty())
            center.removePendingRequests(identifiers);
    });
}

// Removes the marker once the store and the preferences hold the reset, now or after their own
// retries got it onto the disk; lives with the context until then.
void removeMarkerOnceSaved(const DeleteEverything::Services &services, std::function<void()> whenSaved = {})
{
    const auto saved = [&context = services.context, &defaults = services.defaults] {
        return !context.hasChanges() && !defaults.hasUnsavedChanges();
    };
    const auto remove = [path = services.markerPath] {
        if (!QFile::remove(path) && QFile::exists(path))
            qCWarning(lcApp).noquote() << "the finished reset's marker could not be removed:" << path;
    };
    if (saved()) {
        remove();
        return;
    }
    auto *watcher = new QObject(&services.context);
    const auto check = [watcher, saved, remove, whenSaved = std::move(whenSaved), &context = services.context,
                        &defaults = services.defaults] {
        if (!saved())
            return;
        // Both may tell of a save before the watcher is gone: the reset finishes once.
        context.disconnect(watcher);
        defaults.disconnect(watcher);
        remove();
        watcher->deleteLater();
        if (whenSaved)
            whenSaved();
    };
    QObject::connect(&services.context, &ModelContext::saved, watcher, check);
    QObject::connect(&services.defaults, &UserDefaults::saved, watcher, check);
}

void reset(const DeleteEverything::Services &services)
{
    services.focusEngine.reset();
    services.calendarSync.cancelAll();
    {
        // Erasing the store is no edit to send: the server keeps the account's data.
        std::optional<ChangeSetRecorder::PullScope> unrecorded;
        if (ChangeSetRecorder *recorder = services.syncEngine.changeSetRecorder())
            unrecorded.emplace(*recorder);
        eraseRecords(services.context);
        // Now, inside the scope: a recorder made later (a resumed reset at launch) must not see it.
        services.context.publishChanges();
    }
    // The sign-out runs on by itself while the back end still holds its tokens.
    if (SyncBackend *backend = services.syncEngine.backend())
        (void)backend->signOut();
    services.syncEngine.setSession(std::nullopt);
    removeEveryPendingNotification(services.notifications);

    services.defaults.removeAll();
    services.settings.reload();
    services.theme.reload();
    // Reloading wrote back the defaults it changed; an empty domain keeps every key missing, so a
    // later version's defaults still apply.
    services.defaults.removeAll();
    services.settings.setHasOnboarded(false);
    services.settings.setSyncEnabled(false);

    // Its save writes the erasure and the new Inbox in one transaction.
    (void)TaskService::ensureSeedData(services.context, services.localAccount);
    services.widgets.refreshNow();
}
} // namespace

DeleteEverything::Outcome DeleteEverything::run(const Services &services, std::function<void()> whenSaved)
{
    if (const FileWriteStatus marked = AtomicFile::write(services.markerPath, "reset under way\n"); !marked.isOk())
        return { Outcome::State::NotStarted, marked.error() };
    // The writes along the way say why they failed; what failed stays pending and retries itself.
    QString storeError;
    QString preferencesError;
    const QMetaObject::Connection storeFailures = QObject::connect(
        &services.context, &ModelContext::saveFailed, [&storeError](const QString &error) { storeError = error; });
    const QMetaObject::Connection preferencesFailures =
        QObject::connect(&services.defaults, &UserDefaults::saveFailed,
                         [&preferencesError](const QString &error) { preferencesError = error; });
    reset(services);
    QObject::disconnect(storeFailures);
    QObject::disconnect(preferencesFailures);
    removeMarkerOnceSaved(services, std::move(whenSaved));
    if (services.context.hasChanges())
        return { Outcome::State::Unsaved, storeError };
    if (services.defaults.hasUnsavedChanges())
        return { Outcome::State::Unsaved, preferencesError };
    return {};
}

void DeleteEverything::resumeIfPending(const Services &services)
{
    if (services.markerPath.isEmpty() || !QFile::exists(services.markerPath))
        return;
    qCWarning(lcApp) << "finishing a Delete Everything that was cut short";
    reset(services);
    removeMarkerOnceSaved(services);
}
