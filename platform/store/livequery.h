#pragma once

#include "platform/store/fetchdescriptor.h"
#include "platform/store/persistentmodel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class ModelChanges;

// What a live list shows: the records of one type that match a predicate, in the order of its sort
// descriptors (ties in insertion order), optionally grouped into sections, and the other record
// types whose changes can change the answer (a task list whose predicate reads the task's list).
class LiveQuery {
public:
    // A query that shows nothing.
    LiveQuery() = default;

    // Every record that the fetch would return; a live query has no limit.
    template<typename T> [[nodiscard]] static LiveQuery of(FetchDescriptor<T> fetch);

    // Gives each record a section key. The sort descriptors must keep each section's records
    // together (sort by the section's rank first). properties name what the key reads; a key
    // that names none is recomputed after any change of its record.
    template<typename T>
    LiveQuery &withSections(std::function<QString(const T &)> key, QList<QByteArray> properties = {});

    // Any change to a record of this type re-evaluates every row.
    LiveQuery &dependingOn(const EntityType &type);

    [[nodiscard]] const EntityType *type() const { return m_type; }
    [[nodiscard]] bool matches(const PersistentModel &record) const { return !m_predicate || m_predicate(record); }
    // Whether a comes before b: by the sort descriptors, then in insertion order.
    [[nodiscard]] bool lessThan(const PersistentModel &a, const PersistentModel &b) const;
    [[nodiscard]] bool hasSections() const { return bool(m_section); }
    [[nodiscard]] QString section(const PersistentModel &record) const
    {
        return m_section ? m_section(record) : QString();
    }
    [[nodiscard]] const QList<QByteArray> &sectionProperties() const { return m_sectionProperties; }
    [[nodiscard]] bool dependsOnAny(const ModelChanges &changes) const;

private:
    const EntityType *m_type = nullptr;
    std::function<bool(const PersistentModel &)> m_predicate;
    std::function<int(const PersistentModel &, const PersistentModel &)> m_compare;
    std::function<QString(const PersistentModel &)> m_section;
    QList<QByteArray> m_sectionProperties;
    QList<const EntityType *> m_dependencies;
};

template<typename T> LiveQuery LiveQuery::of(FetchDescriptor<T> fetch)
{
    Q_ASSERT_X(!fetch.limit, "LiveQuery::of", "a live query shows every match");
    LiveQuery query;
    query.m_type = &T::staticEntityType();
    if (fetch.predicate) {
        query.m_predicate = [predicate = std::move(fetch.predicate)](const PersistentModel &record) {
            return predicate(static_cast<const T &>(record));
        };
    }
    if (!fetch.sortBy.isEmpty()) {
        query.m_compare = [keys = std::move(fetch.sortBy)](const PersistentModel &a, const PersistentModel &b) {
            for (const SortDescriptor<T> &key : keys) {
                if (const int order = key.compare(static_cast<const T &>(a), static_cast<const T &>(b)))
                    return order;
            }
            return 0;
        };
    }
    return query;
}

template<typename T>
LiveQuery &LiveQuery::withSections(std::function<QString(const T &)> key, QList<QByteArray> properties)
{
    Q_ASSERT_X(m_type == &T::staticEntityType(), "LiveQuery::withSections", "sections of another type");
    m_section = [key = std::move(key)](const PersistentModel &record) { return key(static_cast<const T &>(record)); };
    m_sectionProperties = std::move(properties);
    return *this;
}
