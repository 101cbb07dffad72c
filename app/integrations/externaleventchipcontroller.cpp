/*
 * Turns an imported event into the texts, colour and symbol a view binds to, computing each from
 * the event whenever it is read and relaying the event's change signal as its own.
 */
#include "app/integrations/externaleventchipcontroller.h"

#include "app/integrations/providerlook.h"
#include "core/services/calendar/calendarexternal.h"

using namespace Qt::StringLiterals;

void ExternalEventChipController::setEvent(ExternalEvent *event)
{
    if (m_event == event)
        return;
    // Without this, a previously shown event would go on emitting changed here.
    disconnect(m_eventConnection);
    m_event = event;
    if (event)
        m_eventConnection = connect(event, &PersistentModel::changed, this, &ExternalEventChipController::changed);
    Q_EMIT changed();
}

QColor ExternalEventChipController::displayColor() const
{
    return m_event ? CalendarExternal::displayColor(*m_event) : QColor();
}

QString ExternalEventChipController::providerSymbol() const
{
    return ProviderLook::of(m_event ? CalendarExternal::providerKey(*m_event) : QString()).symbol;
}

QString ExternalEventChipController::titleText() const
{
    if (!m_event)
        return {};
    return m_event->title().isEmpty() ? tr("(No title)") : m_event->title();
}

QString ExternalEventChipController::toolTipText() const
{
    if (!m_event)
        return {};
    // Both texts go in at once, so a title containing "%2" stays as it is.
    return tr("%1 · %2").arg(m_event->title(), CalendarExternal::calendarName(*m_event));
}
