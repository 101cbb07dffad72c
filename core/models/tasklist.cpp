/*
 * Describes a task list to the record store and gives typed access to its relations. The entity
 * type names the stored fields and two relations, and both constructors hand it to the base class.
 * The relation methods go through base-class calls keyed by the Relation enum, so the enum and the
 * relation list here must change together.
 */
#include "core/models/tasklist.h"

#include "core/models/listgroup.h"
#include "core/models/taskitem.h"

using namespace Qt::StringLiterals;

EntityType &TaskList::staticEntityType()
{
    // Built once, on the first call. The related types are passed as function addresses, not
    // calls: types that called each other during this initialisation would re-enter an unfinished
    // static.
    static EntityType type = EntityType::make<TaskList>(
        u"TaskList"_s,
        {
            FieldDescriptor::of<&TaskList::m_name>(u"name"_s),
            FieldDescriptor::of<&TaskList::m_colorHex>(u"colorHex"_s),
            FieldDescriptor::of<&TaskList::m_icon>(u"icon"_s),
            FieldDescriptor::of<&TaskList::m_sortOrder>(u"sortOrder"_s),
            FieldDescriptor::of<&TaskList::m_isInbox>(u"isInbox"_s),
            FieldDescriptor::of<&TaskList::m_isShared>(u"isShared"_s),
            FieldDescriptor::of<&TaskList::m_receivedFromPartner>(u"receivedFromPartner"_s),
            FieldDescriptor::of<&TaskList::m_partnerAccountID>(u"partnerAccountID"_s),
        },
        {
            { u"group"_s, RelationKind::ToOne, &ListGroup::staticEntityType, u"lists"_s, DeleteRule::Nullify },
            { u"tasks"_s, RelationKind::ToMany, &TaskItem::staticEntityType, u"list"_s, DeleteRule::Cascade },
        });
    return type;
}

// The fields keep their in-class initialisers here, so colour and icon start empty, without the
// other constructor's defaults.
TaskList::TaskList(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

TaskList::TaskList(const QString &name, const QString &colorHex, const QString &icon, double sortOrder, bool isInbox)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_colorHex(colorHex)
    , m_icon(icon)
    , m_sortOrder(sortOrder)
    , m_isInbox(isInbox)
{
}

ListGroup *TaskList::group() const
{
    return toOneAs<ListGroup>(GroupRelation);
}

void TaskList::setGroup(ListGroup *group)
{
    setToOne(GroupRelation, group);
}

QList<TaskItem *> TaskList::tasks() const
{
    return toManyAs<TaskItem>(TasksRelation);
}

void TaskList::addTask(TaskItem *task)
{
    addToMany(TasksRelation, task);
}

int TaskList::activeTaskCount() const
{
    int count = 0;
    // A subtask is left out even when its parent is completed: an open task, its open subtask and
    // a completed task give 1.
    for (const PersistentModel *record : toMany(TasksRelation)) {
        // The cast is unchecked and relies on the relation's target being TaskItem.
        const auto *task = static_cast<const TaskItem *>(record);
        if (!task->isCompleted() && !task->isInTrash() && !task->parentTask())
            ++count;
    }
    return count;
}
