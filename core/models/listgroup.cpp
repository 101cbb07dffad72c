/*
 * Describes the list group record to the store and reaches its lists through the store's to-many
 * relation, so the group keeps no list pointers of its own.
 */
#include "core/models/listgroup.h"

#include "core/models/tasklist.h"

using namespace Qt::StringLiterals;

EntityType &ListGroup::staticEntityType()
{
    // The relation names "group" as its inverse and uses Nullify, so deleting a group detaches its
    // lists instead of deleting them. The related type is passed as a function, not as a built
    // object.
    static EntityType type = EntityType::make<ListGroup>(
        u"ListGroup"_s,
        {
            FieldDescriptor::of<&ListGroup::m_name>(u"name"_s),
            FieldDescriptor::of<&ListGroup::m_sortOrder>(u"sortOrder"_s),
            FieldDescriptor::of<&ListGroup::m_isExpanded>(u"isExpanded"_s),
            FieldDescriptor::of<&ListGroup::m_receivedFromPartner>(u"receivedFromPartner"_s),
        },
        { { u"lists"_s, RelationKind::ToMany, &TaskList::staticEntityType, u"group"_s, DeleteRule::Nullify } });
    return type;
}

ListGroup::ListGroup(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

ListGroup::ListGroup(const QString &name, double sortOrder)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_sortOrder(sortOrder)
{
}

QList<TaskList *> ListGroup::lists() const
{
    return toManyAs<TaskList>(ListsRelation);
}

void ListGroup::addList(TaskList *list)
{
    addToMany(ListsRelation, list);
}
