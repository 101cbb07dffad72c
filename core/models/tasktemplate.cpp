#include "tasktemplate.h"

using namespace Qt::StringLiterals;

EntityType &TaskTemplate::staticEntityType()
{
    static EntityType type = EntityType::make<TaskTemplate>(u"TaskTemplate"_s, {});
    return type;
}

TaskTemplate::TaskTemplate(const QString &name, const QString &icon)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_icon(icon)
{
}

TemplatePayload TaskTemplate::payload() const
{
    const auto payload = m_payloadData ? TemplatePayload::fromJson(*m_payloadData) : std::nullopt;
    return payload.value_or(TemplatePayload());
}

void TaskTemplate::setPayload(const TemplatePayload &payload)
{
    setPayloadData(payload.toJson());
}
