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
#include "core/services/backup/resetprogress.h"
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
#include <QFileInfo>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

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

// Which parts of the reset run: all of them at first, the ones the disk lacks when resumed.
struct ResetParts {
    bool store = true;
    bool preferences = true;
};

// Records each part in the marker as it reaches the disk, now or through the retries of the store
// and the preferences, and removes the marker once both have; lives with the context until then.
// A marker that can't be rewritten is tried again at the next save: until then a resume finds the
// erase on disk by the lists that are gone.
void followToTheDisk(const DeleteEverything::Services &services, ResetProgress progress,
                     std::function<void()> whenSaved = {})
{
    const auto record = [path = services.markerPath](const ResetProgress &now) {
        if (now.isFinished()) {
            if (!QFile::remove(path) && QFile::exists(path))
                qCWarning(lcApp).noquote() << "the finished reset's marker could not be removed:" << path;
            return;
        }
        if (const FileWriteStatus written = now.write(path); !written.isOk())
            qCWarning(lcApp).noquote() << "the reset's progress could not be recorded:" << written.error();
    };
    progress.storeErased = progress.storeErased || !services.context.hasChanges();
    progress.preferencesReset = progress.preferencesReset || !services.defaults.hasUnsavedChanges();
    record(progress);
    if (progress.isFinished())
        return;

    auto *watcher = new QObject(&services.context);
    auto state = std::make_shared<ResetProgress>(std::move(progress));
    const auto reached = [watcher, state, record, whenSaved = std::move(whenSaved), &context = services.context,
                          &defaults = services.defaults](bool ResetProgress::*part) {
        if ((*state).*part)
            return;
        (*state).*part = true;
        record(*state);
        if (!state->isFinished())
            return;
        // Both may tell of a save before the watcher is gone: the reset finishes once.
        context.disconnect(watcher);
        defaults.disconnect(watcher);
        watcher->deleteLater();
        if (whenSaved)
            whenSaved();
    };
    QObject::connect(&services.context, &ModelContext::saved, watcher,
                     [reached] { reached(&ResetProgress::storeErased); });
    QObject::connect(&services.defaults, &UserDefaults::saved, watcher,
                     [reached] { reached(&ResetProgress::preferencesReset); });
}

void reset(const DeleteEverything::Services &services, ResetParts parts)
{
    // The running session lives in the preferences.
    if (parts.preferences)
        services.focusEngine.reset();
    if (parts.store) {
        services.calendarSync.cancelAll();
        // Erasing the store is no edit to send: the server keeps the account's data.
        std::optional<ChangeSetRecorder::PullScope> unrecorded;
        if (ChangeSetRecorder *recorder = services.syncEngine.changeSetRecorder())
            unrecorded.emplace(*recorder);
        eraseRecords(services.context);
        // Now, inside the scope: a recorder made later (a resumed reset at launch) must not see it.
        services.context.publishChanges();
    }
    if (parts.preferences) {
        // The sign-out runs on by itself while the back end still holds its tokens.
        if (SyncBackend *backend = services.syncEngine.backend())
            (void)backend->signOut();
        services.syncEngine.setSession(std::nullopt);
        services.defaults.removeAll();
        services.settings.reload();
        services.theme.reload();
        // Reloading wrote back the defaults it changed; an empty domain keeps every key missing, so
        // a later version's defaults still apply.
        services.defaults.removeAll();
        services.settings.setHasOnboarded(false);
        services.settings.setSyncEnabled(false);
    }
    if (parts.store) {
        // The reminders of the erased records; those of later ones stay when only the preferences
        // are reset again.
        removeEveryPendingNotification(services.notifications);
        // Its save writes the erasure and the new Inbox in one transaction.
        (void)TaskService::ensureSeedData(services.context, services.localAccount);
    }
    services.widgets.refreshNow();
}

QList<QUuid> listIDs(const ModelContext &context)
{
    QList<QUuid> ids;
    for (const TaskList *list : context.fetch<TaskList>().valueOr({}))
        ids.append(list->id());
    return ids;
}
} // namespace

DeleteEverything::Outcome DeleteEverything::run(const Services &services, std::function<void()> whenSaved)
{
    const ResetProgress started { listIDs(services.context) };
    if (const FileWriteStatus marked = started.write(services.markerPath); !marked.isOk())
        return { Outcome::State::NotStarted, marked.error() };
    // The writes along the way say why they failed; what failed stays pending and retries itself.
    QString storeError;
    QString preferencesError;
    const QMetaObject::Connection storeFailures = QObject::connect(
        &services.context, &ModelContext::saveFailed, [&storeError](const QString &error) { storeError = error; });
    const QMetaObject::Connection preferencesFailures =
        QObject::connect(&services.defaults, &UserDefaults::saveFailed,
                         [&preferencesError](const QString &error) { preferencesError = error; });
    reset(services, {});
    QObject::disconnect(storeFailures);
    QObject::disconnect(preferencesFailures);
    followToTheDisk(services, started, std::move(whenSaved));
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
    // Only a file of ours counts: never a folder, nor a link to something else, which a reset
    // would follow and then remove.
    const QFileInfo marker(services.markerPath);
    if (marker.isSymLink() || !marker.isFile()) {
        qCWarning(lcApp).noquote() << "ignoring a Delete Everything marker that is no file of ours:"
                                   << services.markerPath;
        return;
    }
    // A marker that can't go would have every launch reset again. One that can be replaced can be
    // removed (a read-only folder or an immutable file refuse both), and the copy written now is
    // our own file, whoever left the first.
    ResetProgress progress = ResetProgress::read(services.markerPath);
    if (const FileWriteStatus claimed = progress.write(services.markerPath); !claimed.isOk()) {
        qCWarning(lcApp).noquote() << "ignoring a Delete Everything marker that can't be removed:" << claimed.error();
        return;
    }
    progress.storeErased = progress.hasErased(services.context);
    const ResetParts left { !progress.storeErased, !progress.preferencesReset };
    QStringList parts;
    if (left.store)
        parts.append(u"the store"_s);
    if (left.preferences)
        parts.append(u"the preferences"_s);
    qCWarning(lcApp).noquote() << "finishing a Delete Everything that was cut short:"
                               << (parts.isEmpty() ? u"only its marker"_s : parts.join(u" and "_s));
    if (left.store || left.preferences)
        reset(services, left);
    followToTheDisk(services, progress);
}
