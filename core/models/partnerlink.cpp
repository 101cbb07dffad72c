/*
 * Describes the partner link record to the store and sets up its two constructors, one for new
 * links and one for loading; the record has no relations.
 */
#include "core/models/partnerlink.h"

using namespace Qt::StringLiterals;

EntityType &PartnerLink::staticEntityType()
{
    static EntityType type = EntityType::make<PartnerLink>(
        u"PartnerLink"_s,
        {
            FieldDescriptor::of<&PartnerLink::m_status>(u"status"_s),
            FieldDescriptor::of<&PartnerLink::m_partnerEmail>(u"partnerEmail"_s),
            FieldDescriptor::of<&PartnerLink::m_partnerAccountID>(u"partnerAccountID"_s),
            FieldDescriptor::of<&PartnerLink::m_pairID>(u"pairID"_s),
            FieldDescriptor::of<&PartnerLink::m_connectedAt>(u"connectedAt"_s),
            FieldDescriptor::of<&PartnerLink::m_shareNewListsByDefault>(u"shareNewListsByDefault"_s),
            FieldDescriptor::of<&PartnerLink::m_notifyOnPartnerActivity>(u"notifyOnPartnerActivity"_s),
        },
        {});
    return type;
}

PartnerLink::PartnerLink(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// Takes just the address; the status starts as "invited", and both IDs and the connection time
// stay unset until their setters are called.
PartnerLink::PartnerLink(const QString &partnerEmail)
    : PersistentModel(staticEntityType())
    , m_partnerEmail(partnerEmail)
{
}
