/*
 * Answers what the panel shows about sharing and the assignee, and passes the user's choices on.
 * The questions build on two facts, whether the task itself is shared and whether its list is,
 * with listIsShared as the common base for the second. The assignee is stored as an id and looked
 * up on each call, so an id without an account is a case of its own.
 */
#include "app/detail/tasksharingcontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/colorhex.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

using namespace Qt::StringLiterals;

TaskSharingController::TaskSharingController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
{
}

UserAccount *TaskSharingController::assignee() const
{
    // Null has two meanings, nobody assigned or an unknown account; assigneeTooltip checks the id
    // itself to tell them apart.
    if (!task() || !task()->assigneeID())
        return nullptr;
    return context().find<UserAccount>(*task()->assigneeID());
}

bool TaskSharingController::listIsShared() const
{
    return task() && task()->list() && task()->list()->isShared();
}

QString TaskSharingController::sharedListLine() const
{
    // listIsShared has already checked the task and its list, so both can be followed here.
    return listIsShared() ? tr("Shared via list “%1”").arg(task()->list()->name()) : QString();
}

bool TaskSharingController::showsSharingMark() const
{
    return task() && (task()->isShared() || listIsShared());
}

QString TaskSharingController::sharingTooltip() const
{
    // The task's own sharing comes first: one shared both by itself and through its list reads
    // "Shared".
    return task() && task()->isShared() ? tr("Shared") : tr("In a shared list");
}

bool TaskSharingController::offersBusySwitch() const
{
    // Needs a due date, and no sharing of either kind. A task due today in a private list gets the
    // switch, and loses it once its list is shared.
    return task() && !listIsShared() && !task()->isShared() && task()->dueDate();
}

bool TaskSharingController::offersShareSwitch() const
{
    return task() && !listIsShared() && !task()->receivedFromPartner();
}

QString TaskSharingController::assigneeTooltip() const
{
    if (!task() || !task()->assigneeID())
        return {};
    const UserAccount *account = assignee();
    // An id whose account is not found still counts as assigned and reads "Assigned to unknown".
    return tr("Assigned to %1").arg(account ? account->displayName() : tr("unknown"));
}

QString TaskSharingController::assigneeInitials() const
{
    const UserAccount *account = assignee();
    return account ? account->initials() : u"?"_s;
}

QColor TaskSharingController::assigneeColor() const
{
    const UserAccount *account = assignee();
    return account ? ColorHex::color(account->colorHex()) : QColor();
}

QVariantList TaskSharingController::assigneeChoices() const
{
    // Empty for no assignee as well as for no task, and either way "None" gets the checkmark.
    const std::optional<QUuid> current = task() ? task()->assigneeID() : std::nullopt;
    QList<MenuChoice> choices { MenuChoice(tr("None"), QVariant::fromValue<QObject *>(nullptr))
                                    .withSymbol(current ? u"person.slash"_s : u"checkmark"_s)
                                    .markedCurrent(!current) };
    // A failed fetch counts as no accounts, so the menu still offers "None". Three accounts give
    // four entries.
    for (UserAccount *account : context().fetch<UserAccount>().valueOr({})) {
        const QString label = account->isMe() ? tr("%1 (me)").arg(account->displayName()) : account->displayName();
        // An empty optional equals no id, so no account is marked when nobody is assigned.
        const bool isCurrent = current == account->id();
        choices.append(MenuChoice(label, QVariant::fromValue<QObject *>(account))
                           .withSymbol(isCurrent ? u"checkmark"_s : u"person.crop.circle"_s)
                           .markedCurrent(isCurrent));
    }
    return MenuChoice::list(choices);
}

void TaskSharingController::setShared(bool shared)
{
    if (task())
        TaskActions::setShared(*task(), shared, context());
}

void TaskSharingController::setShowsAsBusy(bool busy)
{
    if (!task())
        return;
    task()->setSharesAvailability(busy);
    task()->setModifiedAt(Clock::now());
    // The new value and its time are set before the save, so both go into the same one; the
    // activity entry follows after it.
    saveOrKeepPending(context());
    ActivityLogger::logTask(*task(), ActivityLogger::Action::edited,
                            busy ? u"shown as busy"_s : u"no longer shown as busy"_s, context());
}

void TaskSharingController::assign(UserAccount *account)
{
    // Unlike the task, the account may be null: that is the value behind "None", and it is passed
    // on as it is.
    if (task())
        TaskActions::assign(*task(), account, context());
}
