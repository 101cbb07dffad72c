/*
 * Lists the shown task's comments through a LiveQueryModel and carries out adding, editing and
 * deleting them. The constructor defines what each row exposes, and resetViewState() aims the
 * query at the current task. The author roles ask authorOf() first and isWrittenHere() second, so
 * name, initials and colour agree with each other. Edits and deletions must pass canChange(), and
 * changes to comments end in save().
 */
#include "app/detail/commentscontroller.h"

#include "app/activity/relativetime.h"
#include "app/models/livequerymodel.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/support/colorhex.h"
#include "core/support/graphemes.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

namespace {
// Limits only the excerpt in the activity log; the comment keeps its full text.
constexpr qsizetype activityDetailLength = 80;
} // namespace

CommentsController::CommentsController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
    , m_comments(std::make_unique<LiveQueryModel>(context))
{
    m_comments->addRole<TaskComment>("text", [](const TaskComment &c) { return c.text(); }, { "text" });
    m_comments->addRole<TaskComment>("hasAuthor",
                                     [this](const TaskComment &c) { return authorOf(c) || isWrittenHere(c); });
    m_comments->addRole<TaskComment>("authorName", [this](const TaskComment &c) {
        const UserAccount *author = authorOf(c);
        // An author ID that matches no account lands on "Unknown": authorOf() finds nothing, and
        // isWrittenHere() needs the ID to be absent.
        return author ? author->displayName() : isWrittenHere(c) ? tr("You") : tr("Unknown");
    });
    m_comments->addRole<TaskComment>("accessibleName", [this](const TaskComment &c) {
        const UserAccount *author = authorOf(c);
        return author          ? tr("Comment by %1").arg(author->displayName())
            : isWrittenHere(c) ? tr("Your comment")
                               : tr("Comment");
    });
    m_comments->addRole<TaskComment>("authorInitials", [this](const TaskComment &c) {
        const UserAccount *author = authorOf(c);
        return author ? author->initials() : isWrittenHere(c) ? myInitials() : u"?"_s;
    });
    m_comments->addRole<TaskComment>("authorColor", [this](const TaskComment &c) {
        const UserAccount *author = authorOf(c);
        const QColor color = author ? ColorHex::color(author->colorHex()) : isWrittenHere(c) ? myColor() : QColor();
        // An invalid colour is passed on as an empty variant, so the view can tell "no colour"
        // from a real one.
        return color.isValid() ? QVariant(color) : QVariant();
    });
    m_comments->addRole<TaskComment>("authorSymbol", [this](const TaskComment &c) {
        // Stays empty for a comment with an account behind it. mySymbol() is itself empty once the
        // user has an account, and myInitials() then supplies the mark instead.
        return !authorOf(c) && isWrittenHere(c) ? mySymbol() : QString();
    });
    m_comments->addRole<TaskComment>("isOwn", [this](const TaskComment &c) { return isOwn(c); });
    m_comments->addRole<TaskComment>("relativeTime", [](const TaskComment &c) {
        // Depends on the current time as well as the comment, so the text ages without any data
        // changing; refreshTimes() is there for that.
        return RelativeTime::format(c.createdAt(), Clock::now(), Calendar::current());
    });
    m_comments->addRole<TaskComment>(
        "timeTooltip", [](const TaskComment &c) { return RelativeTime::tooltip(c.createdAt(), Calendar::current()); },
        { "createdAt" });
    connect(m_comments.get(), &LiveQueryModel::countChanged, this, &CommentsController::countChanged);
    // hasMe, myInitials, myColor and mySymbol are computed from the accounts on each read, so a
    // change to an account has to be announced for the view to read them again.
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(UserAccount::staticEntityType()))
            Q_EMIT accountsChanged();
    });
}

CommentsController::~CommentsController() = default;

void CommentsController::resetViewState()
{
    // An edit belongs to the task it was begun on, so it ends before the list moves to another.
    setEditing(nullptr);
    const TaskItem *shown = task();
    FetchDescriptor<TaskComment> ofTask;
    // Captures the task pointer as it is now, so the query must be set again when the shown task
    // changes. With no task nothing matches and the list is empty.
    ofTask.predicate = [shown](const TaskComment &comment) { return shown && comment.task() == shown; };
    ofTask.sortBy = { SortDescriptor<TaskComment>::by(&TaskComment::createdAt) };
    // Author names, initials and colours come from accounts, so the rows depend on those as well
    // as on the comments.
    m_comments->setQuery(LiveQuery::of(ofTask).dependingOn(UserAccount::staticEntityType()));
    Q_EMIT countChanged();
}

TaskComment *CommentsController::editingComment() const
{
    return m_editing;
}

int CommentsController::count() const
{
    return m_comments->count();
}

UserAccount *CommentsController::me() const
{
    // A failed fetch is treated like having no accounts.
    const QList<UserAccount *> accounts = context().fetch<UserAccount>().valueOr({});
    const auto found = std::find_if(accounts.cbegin(), accounts.cend(), [](const UserAccount *a) { return a->isMe(); });
    return found == accounts.cend() ? nullptr : *found;
}

// Picks the first account that isn't the user's; with several of them, the fetch order decides.
UserAccount *CommentsController::partnerAccount() const
{
    const QList<UserAccount *> accounts = context().fetch<UserAccount>().valueOr({});
    const auto found =
        std::find_if(accounts.cbegin(), accounts.cend(), [](const UserAccount *a) { return !a->isMe(); });
    return found == accounts.cend() ? nullptr : *found;
}

bool CommentsController::hasMe() const
{
    return me() != nullptr;
}

QString CommentsController::myInitials() const
{
    const UserAccount *account = me();
    return account ? account->initials() : u"?"_s;
}

QColor CommentsController::myColor() const
{
    const UserAccount *account = me();
    return account ? ColorHex::color(account->colorHex()) : QColor();
}

QString CommentsController::mySymbol() const
{
    return hasMe() ? QString() : u"person"_s;
}

// Both conditions are needed: a comment without an author that came from the partner must not be
// shown as the user's.
bool CommentsController::isWrittenHere(const TaskComment &comment)
{
    return !comment.authorID() && !comment.receivedFromPartner();
}

bool CommentsController::isOwn(const TaskComment &comment) const
{
    const UserAccount *account = me();
    // A comment stored without an author never equals an account's ID. It may be shown as "You"
    // through isWrittenHere(), yet it can't be edited or deleted.
    return account && !comment.receivedFromPartner() && comment.authorID() == account->id();
}

UserAccount *CommentsController::authorOf(const TaskComment &comment) const
{
    if (!comment.authorID())
        return nullptr;
    UserAccount *author = context().find<UserAccount>(*comment.authorID());
    // A partner's change that names the user as author still came from the partner.
    if (author && author->isMe() && comment.receivedFromPartner())
        return partnerAccount();
    return author;
}

bool CommentsController::canSubmit(const QString &draft)
{
    return !draft.trimmed().isEmpty();
}

// True means the comment was inserted; a failed save is logged by save() and doesn't change the
// result.
bool CommentsController::submit(const QString &draft)
{
    TaskItem *t = task();
    const QString text = draft.trimmed();
    if (!t || text.isEmpty())
        return false;
    context().insert(new TaskComment(text, ActivityLogger::currentAccountID(context()), t));
    save();
    ActivityLogger::logTask(*t, ActivityLogger::Action::commented, Graphemes::leading(text, activityDetailLength),
                            context());
    return true;
}

// The comment must also belong to the shown task, so a pointer the view still holds from an
// earlier task is refused.
bool CommentsController::canChange(const TaskComment *comment) const
{
    return comment && task() && comment->task() == task() && isOwn(*comment);
}

void CommentsController::beginEdit(TaskComment *comment)
{
    if (canChange(comment))
        setEditing(comment);
}

void CommentsController::commitEdit(TaskComment *comment, const QString &text)
{
    const QString trimmed = text.trimmed();
    // The permission is checked again here, as the task or the accounts may have changed since
    // beginEdit().
    if (canChange(comment) && !trimmed.isEmpty()) {
        comment->setText(trimmed);
        save();
    }
    setEditing(nullptr);
}

void CommentsController::cancelEdit()
{
    setEditing(nullptr);
}

void CommentsController::deleteComment(TaskComment *comment)
{
    if (!canChange(comment))
        return;
    // Ends the edit first, so the view is told to let go of the comment before it is removed.
    if (m_editing == comment)
        setEditing(nullptr);
    context().remove(comment);
    save();
}

void CommentsController::save()
{
    if (const StoreStatus saved = context().save(); !saved.isOk())
        qCWarning(lcStore, "comment save failed: %s", qUtf8Printable(saved.error()));
}

void CommentsController::refreshTimes()
{
    m_comments->refresh();
}

// Every change of the edited comment passes through here, so the signal is sent only when the
// comment really differs.
void CommentsController::setEditing(TaskComment *comment)
{
    if (m_editing == comment)
        return;
    m_editing = comment;
    Q_EMIT editingCommentChanged();
}
