/*
 * Lists the stored fields of a tag and its link to tasks, the other end of TaskItem's "tags".
 */
#include "core/models/tag.h"

#include "core/models/taskitem.h"

using namespace Qt::StringLiterals;

EntityType &Tag::staticEntityType()
{
    // TaskItem's type is given as a function, not called here, because the two types name each
    // other. Nullify unlinks the tasks of a deleted tag and keeps them.
    static EntityType type = EntityType::make<Tag>(
        u"Tag"_s,
        {
            FieldDescriptor::of<&Tag::m_name>(u"name"_s),
            FieldDescriptor::of<&Tag::m_colorHex>(u"colorHex"_s),
            FieldDescriptor::of<&Tag::m_receivedFromPartner>(u"receivedFromPartner"_s),
        },
        { { u"tasks"_s, RelationKind::ToMany, &TaskItem::staticEntityType, u"tags"_s, DeleteRule::Nullify } });
    return type;
}

Tag::Tag(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

Tag::Tag(const QString &name, const QString &colorHex)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_colorHex(colorHex)
{
}

QList<TaskItem *> Tag::tasks() const
{
    return toManyAs<TaskItem>(TasksRelation);
}
