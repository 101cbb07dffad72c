#pragma once

#include <QMetaProperty>
#include <QObject>

namespace WritablePropertyCopy {
// Writes every writable property the target's class declares itself with the source's value
// where they differ, through the setters, so that each change is signalled. Both are of one class.
inline void copyChanged(const QObject &source, QObject &target)
{
    const QMetaObject &meta = *target.metaObject();
    Q_ASSERT(source.metaObject() == &meta);
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty property = meta.property(index);
        if (!property.isWritable())
            continue;
        const QVariant value = property.read(&source);
        if (property.read(&target) != value)
            property.write(&target, value);
    }
}
} // namespace WritablePropertyCopy
