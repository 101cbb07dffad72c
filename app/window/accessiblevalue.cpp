#include "app/window/accessiblevalue.h"

#include <QAccessible>

AccessibleValue::AccessibleValue(QObject *control)
    : QObject(control)
{
}

void AccessibleValue::setValue(const QVariant &value)
{
    if (value == m_value)
        return;
    // The first value is the control's start, no change to tell.
    const bool told = m_value.isValid();
    m_value = value;
    Q_EMIT valueChanged();
    if (told && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(parent(), value);
        QAccessible::updateAccessibility(&event);
    }
}
