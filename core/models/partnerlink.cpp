#include "partnerlink.h"

using namespace Qt::StringLiterals;

EntityType &PartnerLink::staticEntityType()
{
    static EntityType type = EntityType::make<PartnerLink>(u"PartnerLink"_s, {});
    return type;
}

PartnerLink::PartnerLink(const QString &partnerEmail)
    : PersistentModel(staticEntityType())
    , m_partnerEmail(partnerEmail)
{
}
