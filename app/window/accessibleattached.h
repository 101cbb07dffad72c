#pragma once

class QObject;

// The Accessible object QML attaches to an item (what `Accessible.name: …` sets), for C++ that
// describes an item to a screen reader or answers its actions.
namespace AccessibleAttached {
// The item's Accessible object, or null while it has none.
[[nodiscard]] QObject *find(const QObject &item);
// The item's Accessible object, attached now if it has none; null only if Qt Quick is not loaded.
[[nodiscard]] QObject *of(QObject &item);
} // namespace AccessibleAttached
