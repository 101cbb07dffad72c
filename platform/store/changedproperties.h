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
    [[nodiscard]] const QList<QByteArray> &names() const { return m_names; }

    friend bool operator==(const ChangedProperties &, const ChangedProperties &) = default;

private:
    QList<QByteArray> m_names;
    QList<QByteArray> m_relations;
    bool m_everything = false;
    bool m_fieldChanged = false;
};
