#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace StoreOrder {
template<typename V> int compare(const V &a, const V &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
inline int compare(const QString &a, const QString &b)
{
    return QString::compare(a, b);
}
inline int compare(const QUuid &a, const QUuid &b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}
// Absent values sort before present ones.
template<typename V> int compare(const std::optional<V> &a, const std::optional<V> &b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return compare(*a, *b);
}
} // namespace StoreOrder

// One key of a fetch's order.
template<typename T> struct SortDescriptor {
    std::function<int(const T &, const T &)> compare;

    template<typename V> static SortDescriptor by(V (T::*getter)() const, Qt::SortOrder order = Qt::AscendingOrder)
    {
        return { [getter, order](const T &a, const T &b) {
            const int result = StoreOrder::compare((a.*getter)(), (b.*getter)());
            return order == Qt::AscendingOrder ? result : -result;
        } };
    }
};

// What to fetch: a predicate, sort keys (ties keep insertion order) and a limit.
template<typename T> struct FetchDescriptor {
    std::function<bool(const T &)> predicate;
    QList<SortDescriptor<T>> sortBy;
    std::optional<qsizetype> limit;
};
