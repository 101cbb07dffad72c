#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Tells a screen reader that the row the keys are on changed, for a list that keeps the keyboard
// focus itself and moves a current row: the row is announced as focused, as a control that took
// the focus would be. Attached to the row: `AccessibleFocus.current: row.focused`.
class AccessibleFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleFocus is attached to a row")
    QML_ATTACHED(AccessibleFocus)
    Q_PROPERTY(bool current READ isCurrent WRITE setCurrent NOTIFY currentChanged)

public:
    explicit AccessibleFocus(QObject *row);

    static AccessibleFocus *qmlAttachedProperties(QObject *row) { return new AccessibleFocus(row); }

    [[nodiscard]] bool isCurrent() const { return m_current; }
    void setCurrent(bool current);

Q_SIGNALS:
    void currentChanged();

private:
    bool m_current = false;
};
