/*
 * Maps a task's compact memory layout to named stored fields, manages its links to other records
 * and answers questions about its dates and subtasks. Bool fields share the bits of m_flags, and
 * seldom-used fields sit in the separately allocated m_rare, which may be null. Links to the list,
 * tags, comments, parent and subtasks are kept by the base class and reached by Relation value.
 * The date questions read the clock or a given Calendar and change nothing.
 */
#include "core/models/taskitem.h"

#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/tasklist.h"
#include "platform/clock.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// A store holds many tasks: 200 bytes make a heap block of 208, and a member more makes one of 224.
static_assert(sizeof(void *) != 8 || sizeof(TaskItem) <= 200, "a task outgrew its heap block");

EntityType &TaskItem::staticEntityType()
{
    // The descriptor form follows the storage: ofFlag for a bit of m_flags, ofRare for a member of
    // m_rare, ofOptionalDateTime where an invalid date means absent. The relations must stay in
    // the order of the Relation enum, whose values 0 to 4 are their positions. Deleting a task
    // takes its comments and subtasks with it, and the subtasks' own in turn; its list, tags and
    // parent stay.
    static EntityType type = EntityType::make<TaskItem>(
        u"TaskItem"_s,
        {
            FieldDescriptor::of<&TaskItem::m_title>(u"title"_s),
            FieldDescriptor::of<&TaskItem::m_notes>(u"notes"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::Completed>(u"isCompleted"_s),
            FieldDescriptor::ofOptionalDateTime<&TaskItem::m_completedAt>(u"completedAt"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::WontDo>(u"wontDo"_s),
            FieldDescriptor::of<&TaskItem::m_createdAt>(u"createdAt"_s),
            FieldDescriptor::of<&TaskItem::m_modifiedAt>(u"modifiedAt"_s),
            FieldDescriptor::ofOptionalDateTime<&TaskItem::m_dueDate>(u"dueDate"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::HasDueTime>(u"hasDueTime"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::durationMinutes>(u"durationMinutes"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::estimatedPomos>(u"estimatedPomos"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::startDate>(u"startDate"_s),
            FieldDescriptor::of<&TaskItem::m_priority>(u"priority"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::InTrash>(u"isInTrash"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::deletedAt>(u"deletedAt"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::Pinned>(u"isPinned"_s),
            FieldDescriptor::of<&TaskItem::m_sortOrder>(u"sortOrder"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::recurrenceData>(u"recurrenceData"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::reminderOffsets>(u"reminderOffsets"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::Shared>(u"isShared"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::assigneeID>(u"assigneeID"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::creatorID>(u"creatorID"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::SharesAvailability>(u"sharesAvailability"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::HadAvailabilityShadow>(u"hadAvailabilityShadow"_s),
            FieldDescriptor::ofFlag<&TaskItem::m_flags, TaskItem::ReceivedFromPartner>(u"receivedFromPartner"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::partnerAccountID>(u"partnerAccountID"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::attachmentPaths>(u"attachmentPaths"_s),
            FieldDescriptor::ofRare<&TaskItem::m_rare, &TaskItem::Rare::dependencyIDs>(u"dependencyIDs"_s),
        },
        {
            { u"list"_s, RelationKind::ToOne, &TaskList::staticEntityType, u"tasks"_s, DeleteRule::Nullify },
            { u"tags"_s, RelationKind::ToMany, &Tag::staticEntityType, u"tasks"_s, DeleteRule::Nullify },
            { u"comments"_s, RelationKind::ToMany, &TaskComment::staticEntityType, u"task"_s, DeleteRule::Cascade },
            { u"parent"_s, RelationKind::ToOne, &TaskItem::staticEntityType, u"subtasks"_s, DeleteRule::Nullify },
            { u"subtasks"_s, RelationKind::ToMany, &TaskItem::staticEntityType, u"parent"_s, DeleteRule::Cascade },
        });
    return type;
}

TaskItem::TaskItem(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// An absent due date is stored as an invalid QDateTime. The initialisers follow the members'
// declaration order, which is chosen for size.
TaskItem::TaskItem(const QString &title, const QString &notes, std::optional<QDateTime> dueDate, bool hasDueTime,
                   int priority, TaskList *list, double sortOrder)
    : PersistentModel(staticEntityType())
    , m_priority(priority)
    , m_title(title)
    , m_notes(notes)
    , m_createdAt(Clock::now())
    , m_modifiedAt(Clock::now())
    , m_dueDate(dueDate.value_or(QDateTime()))
    , m_sortOrder(sortOrder)
{
    // The bit is set directly, without setFlag, as the object is still being built. It is kept
    // even when no due date was given, so readers must test the date first.
    if (hasDueTime)
        m_flags |= HasDueTime;
    if (list)
        setList(list);
}

TaskList *TaskItem::list() const
{
    return toOneAs<TaskList>(ListRelation);
}

void TaskItem::setList(TaskList *list)
{
    setToOne(ListRelation, list);
}

QList<Tag *> TaskItem::tags() const
{
    return toManyAs<Tag>(TagsRelation);
}

void TaskItem::setTags(const QList<Tag *> &tags)
{
    // A list of Tag pointers doesn't convert to a list of base pointers, so a new one is built
    // element by element. The result replaces the whole set of tags; addTag and removeTag change
    // one.
    replaceToMany(TagsRelation, QList<PersistentModel *>(tags.cbegin(), tags.cend()));
}

void TaskItem::addTag(Tag *tag)
{
    addToMany(TagsRelation, tag);
}

void TaskItem::removeTag(Tag *tag)
{
    removeFromMany(TagsRelation, tag);
}

QList<TaskComment *> TaskItem::comments() const
{
    return toManyAs<TaskComment>(CommentsRelation);
}

void TaskItem::addComment(TaskComment *comment)
{
    addToMany(CommentsRelation, comment);
}

TaskItem *TaskItem::parentTask() const
{
    return toOneAs<TaskItem>(ParentRelation);
}

void TaskItem::setParentTask(TaskItem *parent)
{
    setToOne(ParentRelation, parent);
}

QList<TaskItem *> TaskItem::subtasks() const
{
    return toManyAs<TaskItem>(SubtasksRelation);
}

void TaskItem::addSubtask(TaskItem *subtask)
{
    addToMany(SubtasksRelation, subtask);
}

std::optional<RecurrenceRule> TaskItem::recurrenceRule() const
{
    // m_rare is tested first because a task with no rare field set has no such block.
    return m_rare && m_rare->recurrenceData ? RecurrenceRule::fromJson(*m_rare->recurrenceData) : std::nullopt;
}

void TaskItem::setRecurrenceRule(const std::optional<RecurrenceRule> &rule)
{
    // Clearing the rule passes nullopt, which assignRare drops without allocating when the task
    // has no rare block.
    setRecurrenceData(rule ? std::optional(rule->toJson()) : std::nullopt);
}

bool TaskItem::isDueToday(const Calendar &calendar) const
{
    // The due time plays no part: a task due at 08:00 today still counts at noon.
    return m_dueDate.isValid() && calendar.isInToday(m_dueDate);
}

bool TaskItem::isSharedWithPartner() const
{
    // The list is tested before use, as a task may have none. A parent's sharing isn't considered.
    return isShared() || (list() && list()->isShared());
}

bool TaskItem::isOverdue(const Calendar &calendar) const
{
    // Completed and trashed tasks are never overdue, nor are those without a due date.
    if (!m_dueDate.isValid() || isCompleted() || isInTrash())
        return false;
    const QDateTime now = Clock::now();
    // With a time, the exact moment counts: due at 08:00, the task is overdue at 09:00 the same
    // day.
    if (hasDueTime())
        return m_dueDate < now;
    // Without a time only the days are compared, so a task due today isn't overdue until tomorrow,
    // whatever time of day m_dueDate happens to hold.
    return calendar.startOfDay(m_dueDate) < calendar.startOfDay(now);
}

std::optional<QDateTime> TaskItem::calendarEndDate() const
{
    if (!m_dueDate.isValid())
        return std::nullopt;
    // Due at 14:00, a 90-minute task ends at 15:30 and one without a duration at 15:00. Widening
    // to qint64 before multiplying keeps a huge number of minutes from overflowing int.
    return m_dueDate.addSecs(qint64(durationMinutes().value_or(60)) * 60);
}

QList<TaskItem *> TaskItem::sortedSubtasks() const
{
    QList<TaskItem *> sorted = subtasks();
    // Sorts a copy, leaving the relation's own order alone. The stable sort keeps subtasks with
    // equal sortOrder, such as the default 0, in their relation order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TaskItem *a, const TaskItem *b) { return a->sortOrder() < b->sortOrder(); });
    return sorted;
}

std::optional<TaskItem::Progress> TaskItem::subtaskProgress() const
{
    // The links are read in place, without building a list as subtasks() does.
    const std::span<PersistentModel *const> all = toMany(SubtasksRelation);
    // No subtasks gives no progress at all, which also spares callers a total of 0 to divide by.
    if (all.empty())
        return std::nullopt;
    const auto done = std::count_if(all.begin(), all.end(), [](const PersistentModel *r) {
        // The cast relies on the relation holding only TaskItem records, as its declaration says.
        // Just isCompleted counts as done: of three subtasks with one completed and one in the
        // trash, the result is 1 of 3.
        return static_cast<const TaskItem *>(r)->isCompleted();
    });
    return Progress { int(done), int(all.size()) };
}
