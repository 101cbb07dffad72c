/*
 * Builds the spoken names of the hour and minute boxes from an optional label.
 */
#include "app/detail/timefieldcontroller.h"

TimeFieldController::TimeFieldController(QObject *parent)
    : QObject(parent)
{
}

void TimeFieldController::setLabel(const QString &label)
{
    if (m_label == label)
        return;
    // Stored before the signal, since both names are computed from it when read again.
    m_label = label;
    Q_EMIT labelChanged();
}

QString TimeFieldController::hoursName() const
{
    // The label "Digest time" gives "Digest time, hours".
    return m_label.isEmpty() ? tr("Hours") : tr("%1, hours").arg(m_label);
}

QString TimeFieldController::minutesName() const
{
    return m_label.isEmpty() ? tr("Minutes") : tr("%1, minutes").arg(m_label);
}
