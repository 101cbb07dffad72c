#include "changedproperties.h"

#include <algorithm>

void ChangedProperties::add(const char *property)
{
    if (m_everything)
        return;
    if (!property) {
        m_everything = true;
        m_names.clear();
        return;
    }
    if (!contains(property))
        m_names.append(QByteArray(property));
}

bool ChangedProperties::contains(QByteArrayView property) const
{
    return m_everything || m_names.contains(property);
}

bool ChangedProperties::containsAny(const QList<QByteArray> &properties) const
{
    return m_everything
        || std::any_of(properties.cbegin(), properties.cend(), [this](const QByteArray &p) { return contains(p); });
}
