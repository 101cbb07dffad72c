/*
 * Lists the stored fields of a comment and its link to one task, the other end of TaskItem's
 * "comments". The link is held by the base class, and task() and setTask() reach it through
 * TaskRelation.
 */
#include "core/models/taskcomment.h"

#include "core/models/taskitem.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &TaskComment::staticEntityType()
{
    // Deleting a comment leaves its task alone; the cascade is declared on the task's side.
    static EntityType type = EntityType::make<TaskComment>(
        u"TaskComment"_s,
        {
            FieldDescriptor::of<&TaskComment::m_text>(u"text"_s),
            FieldDescriptor::of<&TaskComment::m_authorID>(u"authorID"_s),
            FieldDescriptor::of<&TaskComment::m_createdAt>(u"createdAt"_s),
            FieldDescriptor::of<&TaskComment::m_receivedFromPartner>(u"receivedFromPartner"_s),
        },
        { { u"task"_s, RelationKind::ToOne, &TaskItem::staticEntityType, u"comments"_s, DeleteRule::Nullify } });
    return type;
}

TaskComment::TaskComment(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

TaskComment::TaskComment(const QString &text, std::optional<QUuid> authorID, TaskItem *task)
    : PersistentModel(staticEntityType())
    , m_text(text)
    , m_authorID(authorID)
    , m_createdAt(Clock::now())
{
    // The link is made in the body, once the base that holds it exists. Without a task the comment
    // starts unattached.
    if (task)
        setTask(task);
}

TaskItem *TaskComment::task() const
{
    return toOneAs<TaskItem>(TaskRelation);
}

void TaskComment::setTask(TaskItem *task)
{
    setToOne(TaskRelation, task);
}
