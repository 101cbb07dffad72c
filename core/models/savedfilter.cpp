/*
 * Lists the stored fields of a saved filter for the persistence layer and converts its criteria
 * between a typed FilterCriteria and the JSON bytes held in m_criteriaData. Setting criteria
 * serialises them and goes through setCriteriaData, so it takes the same assign path as the plain
 * fields.
 */
#include "core/models/savedfilter.h"

using namespace Qt::StringLiterals;

EntityType &SavedFilter::staticEntityType()
{
    static EntityType type =
        EntityType::make<SavedFilter>(u"SavedFilter"_s,
                                      {
                                          FieldDescriptor::of<&SavedFilter::m_name>(u"name"_s),
                                          FieldDescriptor::of<&SavedFilter::m_icon>(u"icon"_s),
                                          FieldDescriptor::of<&SavedFilter::m_colorHex>(u"colorHex"_s),
                                          FieldDescriptor::of<&SavedFilter::m_sortOrder>(u"sortOrder"_s),
                                          FieldDescriptor::of<&SavedFilter::m_criteriaData>(u"criteriaData"_s),
                                      },
                                      {});
    return type;
}

SavedFilter::SavedFilter(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

SavedFilter::SavedFilter(const QString &name, const QString &icon, const QString &colorHex)
    : PersistentModel(staticEntityType())
    , m_name(name)
    , m_icon(icon)
    , m_colorHex(colorHex)
{
}

FilterCriteria SavedFilter::criteria() const
{
    // The bytes are parsed again on each call, nothing being cached. A caller that must tell
    // absent criteria from empty ones has to look at criteriaData().
    const auto criteria = m_criteriaData ? FilterCriteria::fromJson(*m_criteriaData) : std::nullopt;
    return criteria.value_or(FilterCriteria());
}

void SavedFilter::setCriteria(const FilterCriteria &criteria)
{
    setCriteriaData(criteria.toJson());
}
