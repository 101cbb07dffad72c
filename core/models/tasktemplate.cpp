/*
 * Stores a template as a record whose recipe is one optional block of JSON bytes beside its name
 * and icon. The payload methods convert between those bytes and TemplatePayload, and the entity
 * type has no relations.
 */
#include "core/models/tasktemplate.h"

using namespace Qt::StringLiterals;

EntityType &TaskTemplate::staticEntityType()
{
    static EntityType type =
        EntityType::make<TaskTemplate>(u"TaskTemplate"_s,
                                       {
                                           FieldDescriptor::of<&TaskTemplate::m_name>(u"name"_s),
                                           FieldDescriptor::of<&TaskTemplate::m_icon>(u"icon"_s),
                                           FieldDescriptor::of<&TaskTemplate::m_sortOrder>(u"sortOrder"_s),
                                           FieldDescriptor::of<&TaskTemplate::m_payloadData>(u"payloadData"_s),
                                       },
                                       {});
    return type;
}

TaskTemplate::TaskTemplate(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

TaskTemplate::TaskTemplate(const QString &name, const QString &icon)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_icon(icon)
{
}

TemplatePayload TaskTemplate::payload() const
{
    // Missing bytes and unreadable bytes both end as std::nullopt, so a caller cannot tell them
    // apart. The bytes are parsed anew on each call, and edits to the returned copy are stored
    // only through setPayload().
    const auto payload = m_payloadData ? TemplatePayload::fromJson(*m_payloadData) : std::nullopt;
    return payload.value_or(TemplatePayload());
}

void TaskTemplate::setPayload(const TemplatePayload &payload)
{
    setPayloadData(payload.toJson());
}
