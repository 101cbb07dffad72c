#include "platform/userdefaults.h"

#include "platform/log.h"

#include <QDateTime>
#include <algorithm>

namespace {
// Whether two storable values are the same value of the same kind, so the backing file would hold
// the same text: QVariant's own == finds 1 and 1.0 equal, and lists of them too.
bool isSameValue(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(), isSameValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        return std::equal(
            left.keyValueBegin(), left.keyValueEnd(), right.keyValueBegin(), right.keyValueEnd(),
            [](const auto &l, const auto &r) { return l.first == r.first && isSameValue(l.second, r.second); });
    }
    default:
        return a == b;
    }
}
} // namespace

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
    // Setting what is stored already changes nothing: a start that sets its markers again writes
    // no file and wakes no observer.
    if (const auto stored = m_values.constFind(key); stored != m_values.cend() && isSameValue(*stored, value))
        return;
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
