#include "savedfilter.h"

using namespace Qt::StringLiterals;

EntityType &SavedFilter::staticEntityType()
{
    static EntityType type = EntityType::make<SavedFilter>(u"SavedFilter"_s, {});
    return type;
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
    const auto criteria = m_criteriaData ? FilterCriteria::fromJson(*m_criteriaData) : std::nullopt;
    return criteria.value_or(FilterCriteria());
}

void SavedFilter::setCriteria(const FilterCriteria &criteria)
{
    setCriteriaData(criteria.toJson());
}
