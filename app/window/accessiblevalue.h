#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Tells a screen reader that the value of a control that draws its own number (a stepper)
// changed, as a spin box's change is told: the reader speaks the new value of the control that
// has the keys. The reader reads the value from the control's own `value`, `minimumValue`,
// `maximumValue` and `stepSize`; attached to it: `AccessibleValue.value: value`.
class AccessibleValue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleValue is attached to a control")
    QML_ATTACHED(AccessibleValue)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit AccessibleValue(QObject *control);

    static AccessibleValue *qmlAttachedProperties(QObject *control) { return new AccessibleValue(control); }

    [[nodiscard]] QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

Q_SIGNALS:
    void valueChanged();

private:
    QVariant m_value;
};
