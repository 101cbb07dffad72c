#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The stored properties that changed on one record during an event-loop turn. A change the record
// could not name, or a relation on either of its sides, counts as a change of every property;
// relations are still kept by name, for readers that care which links moved.
class ChangedProperties {
public:
    // A null name stands for every property.
    void add(const char *property);
    // The record's side of the named relation changed.
    void addRelation(QByteArrayView relation);

    [[nodiscard]] bool isEverything() const { return m_everything; }
    // Whether anything but relations changed.
    [[nodiscard]] bool hasFieldChanges() const { return m_fieldChanged; }
    [[nodiscard]] const QList<QByteArray> &relations() const { return m_relations; }
    [[nodiscard]] bool contains(QByteArrayView property) const;
    [[nodiscard]] bool containsAny(const QList<QByteArray> &properties) const;
    // The named properties; empty once everything changed.
    [[nodiscard]] QList<QByteArray> names() const { return m_everything ? QList<QByteArray>() : m_names; }
    // The properties named, also where a relation made everything count as changed.
    [[nodiscard]] const QList<QByteArray> &namedProperties() const { return m_names; }
    // Whether the property was named, even where a relation made everything count as changed.
    [[nodiscard]] bool named(QByteArrayView property) const { return m_names.contains(property); }

    friend bool operator==(const ChangedProperties &a, const ChangedProperties &b)
    {
        return a.names() == b.names() && a.m_relations == b.m_relations && a.m_everything == b.m_everything
            && a.m_fieldChanged == b.m_fieldChanged;
    }

private:
    QList<QByteArray> m_names; // kept once everything changed, for named()
    QList<QByteArray> m_relations;
    bool m_everything = false;
    bool m_fieldChanged = false;
};
