#pragma once

#include "core/models/externalevent.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the one-line chip of an imported event shows in a day's cell. Reads the event, never
// writes it.
class ExternalEventChipController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ExternalEvent *event READ shownEvent WRITE setEvent NOTIFY changed)
    Q_PROPERTY(QColor displayColor READ displayColor NOTIFY changed)
    Q_PROPERTY(QString providerSymbol READ providerSymbol NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY changed)

public:
    using QObject::QObject;

    // Not event(): that name is QObject's event handler.
    [[nodiscard]] ExternalEvent *shownEvent() const { return m_event; }
    void setEvent(ExternalEvent *event);

    [[nodiscard]] QColor displayColor() const;
    [[nodiscard]] QString providerSymbol() const;
    // The title, or "(No title)" when it is empty.
    [[nodiscard]] QString titleText() const;
    // The title as stored, a middle dot and the calendar's name.
    [[nodiscard]] QString toolTipText() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<ExternalEvent> m_event;
    QMetaObject::Connection m_eventConnection;
};
