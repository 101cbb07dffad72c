#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

// Values of a gadget type as a QML list: QML reads each entry's fields by name, as `modelData.x`.
template<typename T> [[nodiscard]] QVariantList qmlValueList(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}
