#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <optional>
#include <span>

// How a stored value reads in QML. Records keep their C++ types; their properties show these
// forms instead: an absent optional is undefined (an invalid QVariant), ids are upper-case text,
// lists of instants are lists of dates, and to-many relations are lists of records.
namespace QmlForm {
[[nodiscard]] QString of(const QUuid &id);
[[nodiscard]] QStringList of(const QList<QUuid> &ids);
[[nodiscard]] QVariantList of(const QList<QDateTime> &moments);

// Values that QML reads as they are.
template<typename T> [[nodiscard]] const T &of(const T &value)
{
    return value;
}

template<typename T> [[nodiscard]] QVariant of(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(of(*value)) : QVariant();
}

template<typename T> [[nodiscard]] QList<QObject *> of(const QList<T *> &records)
{
    return QList<QObject *>(records.cbegin(), records.cend());
}

template<typename T> [[nodiscard]] QList<QObject *> of(std::span<T *const> records)
{
    return QList<QObject *>(records.begin(), records.end());
}

// The type of the property that shows a stored field of this type.
[[nodiscard]] QMetaType typeFor(QMetaType storedType);
} // namespace QmlForm
