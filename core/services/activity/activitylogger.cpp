/*
 * Adds an activity entry for an edit, with the local account as its author, and saves the context
 * in the same call. Task edits go through logTask, which takes id, title and shared state from the
 * task and hands them to log. Partner notices take a separate path: they depend on the settings
 * and write no entry.
 */
#include "core/services/activity/activitylogger.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/settingsstore.h"
#include "platform/log.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

std::optional<QUuid> ActivityLogger::currentAccountID(ModelContext &context)
{
    FetchDescriptor<UserAccount> me;
    me.predicate = [](const UserAccount &account) { return account.isMe(); };
    me.limit = 1;
    // A failed fetch counts as no account, so the entry is then logged without an author.
    const QList<UserAccount *> accounts = context.fetch(me).valueOr({});
    if (accounts.isEmpty())
        return std::nullopt;
    return accounts.first()->id();
}

void ActivityLogger::log(const QString &kind, const std::optional<QUuid> &entityID, const QString &title,
                         const QString &action, const QString &detail, bool isShared, ModelContext &context)
{
    const std::optional<QUuid> author = currentAccountID(context);
    context.insert(new ActivityEvent(kind, entityID, title, action, detail, author, isShared));
    // The caller gets no result: a failed save shows only in the log.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "activity save failed: %s", qUtf8Printable(saved.error()));
}

void ActivityLogger::logTask(const TaskItem &task, const QString &action, const QString &detail, ModelContext &context)
{
    log(u"task"_s, task.id(), task.title(), action, detail, task.isSharedWithPartner(), context);
}

void ActivityLogger::notifyPartnerActivity(const SettingsStore &settings, const QString &title, const QString &body)
{
    if (!settings.notificationsEnabled() || !settings.notifyPartnerActivity())
        return;
    // A new UUID for each notice keeps two with the same text apart.
    NotificationCenter::current().add({ u"partner-"_s + UuidText::format(QUuid::createUuid()), title, body,
                                        settings.notificationSound(), std::nullopt });
}
