/*
 * Turns stored ids, id lists and lists of instants into the values QML reads, and names the
 * property type that goes with a stored type. The type typeFor names for a converted form is the
 * return type of the matching overload, so a change to one needs the same change to the other.
 */
#include "platform/store/qmlform.h"

#include "platform/uuidtext.h"

#include <QByteArray>
#include <algorithm>
#include <iterator>

QString QmlForm::of(const QUuid &id)
{
    return UuidText::format(id);
}

QStringList QmlForm::of(const QList<QUuid> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const QUuid &id : ids)
        texts.append(UuidText::format(id));
    return texts;
}

QVariantList QmlForm::of(const QList<QDateTime> &moments)
{
    QVariantList dates;
    dates.reserve(moments.size());
    for (const QDateTime &moment : moments)
        dates.append(moment);
    return dates;
}

QMetaType QmlForm::typeFor(QMetaType storedType)
{
    // An optional of a further value type has to be listed here too, or it falls through to the
    // last return unchanged while its conversion yields a QVariant.
    static const QMetaType optionals[] = {
        QMetaType::fromType<std::optional<QString>>(),   QMetaType::fromType<std::optional<QUuid>>(),
        QMetaType::fromType<std::optional<bool>>(),      QMetaType::fromType<std::optional<int>>(),
        QMetaType::fromType<std::optional<qint64>>(),    QMetaType::fromType<std::optional<double>>(),
        QMetaType::fromType<std::optional<QDateTime>>(), QMetaType::fromType<std::optional<QByteArray>>(),
    };
    if (std::find(std::cbegin(optionals), std::cend(optionals), storedType) != std::cend(optionals))
        return QMetaType::fromType<QVariant>();
    if (storedType == QMetaType::fromType<QUuid>())
        return QMetaType::fromType<QString>();
    if (storedType == QMetaType::fromType<QList<QUuid>>())
        return QMetaType::fromType<QStringList>();
    if (storedType == QMetaType::fromType<QList<QDateTime>>())
        return QMetaType::fromType<QVariantList>();
    return storedType;
}
