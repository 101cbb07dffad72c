#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The stored properties that changed on one record during an event-loop turn. A change the record
// could not name (a relation, on either of its sides) counts as a change of every property.
class ChangedProperties {
public:
    // A null name stands for every property.
    void add(const char *property);

    [[nodiscard]] bool isEverything() const { return m_everything; }
    [[nodiscard]] bool contains(QByteArrayView property) const;
    [[nodiscard]] bool containsAny(const QList<QByteArray> &properties) const;
    // The named properties; empty once everything changed.
    [[nodiscard]] const QList<QByteArray> &names() const { return m_names; }

    friend bool operator==(const ChangedProperties &, const ChangedProperties &) = default;

private:
    QList<QByteArray> m_names;
    bool m_everything = false;
};
