#include "platform/userdefaults.h"

#include "platform/log.h"

#include <QDateTime>

std::optional<QVariant> UserDefaults::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

QStringList UserDefaults::keys() const
{
    return m_values.keys();
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!isStorable(value)) {
        qCWarning(lcDefaults) << "refusing to store a value of type" << value.metaType().name() << "under" << key;
        return;
    }
    m_values.insert(key, value);
    persist();
    Q_EMIT valueChanged(key);
}

void UserDefaults::remove(const QString &key)
{
    if (m_values.remove(key) == 0)
        return;
    persist();
    Q_EMIT valueChanged(key);
}

void UserDefaults::removeAll()
{
    const QStringList removed = m_values.keys();
    m_values.clear();
    persist();
    for (const QString &key : removed)
        Q_EMIT valueChanged(key);
}

bool UserDefaults::isStorable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), &UserDefaults::isStorable);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), &UserDefaults::isStorable);
    }
    default:
        return false;
    }
}
