#include "platform/store/recordsbyid.h"

void RecordsByID::insert(const QUuid &id, PersistentModel *record)
{
    const auto first = m_first.constFind(id);
    if (first == m_first.cend())
        m_first.insert(id, record);
    else if (*first != record)
        m_later[id].append(record);
}

void RecordsByID::remove(const QUuid &id, const PersistentModel *record)
{
    const auto first = m_first.find(id);
    if (first == m_first.end())
        return;
    const auto later = m_later.find(id);
    if (*first == record) {
        if (later == m_later.end()) {
            m_first.erase(first);
            return;
        }
        *first = later->takeFirst();
    } else if (later != m_later.end()) {
        later->removeOne(record);
    }
    if (later != m_later.end() && later->isEmpty())
        m_later.erase(later);
}
