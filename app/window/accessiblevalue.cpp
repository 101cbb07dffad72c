#include "app/window/accessiblevalue.h"

#include <QAccessible>
#include <QQuickItem>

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
    // A hidden control (a tab being rebuilt) has no value a reader could show.
    const auto *item = qobject_cast<const QQuickItem *>(parent());
    const bool shown = item && item->isVisible() && item->window();
    if (told && shown && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(parent(), value);
        QAccessible::updateAccessibility(&event);
    }
}
