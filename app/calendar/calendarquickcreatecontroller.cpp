/*
 * Keeps a picked date with its has-time flag, derives a label and symbol from them, and hands them
 * with the typed title to CalendarQuickCreate. The context and account come from the second
 * constructor or, for an object made in QML, from the view services in classBegin. Both setters
 * share one signal, so label and symbol are read again after either changes.
 */
#include "app/calendar/calendarquickcreatecontroller.h"

#include "app/viewservices.h"
#include "core/services/calendar/calendarquickcreate.h"

using namespace Qt::StringLiterals;

CalendarQuickCreateController::CalendarQuickCreateController(QObject *parent)
    : QObject(parent)
{
}

CalendarQuickCreateController::CalendarQuickCreateController(ModelContext &context, LocalAccount &localAccount,
                                                             QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_localAccount(&localAccount)
{
}

void CalendarQuickCreateController::classBegin()
{
    // QML calls this before it sets any property, so the services are in place by the time
    // bindings run.
    const ViewServices &services = ViewServices::of(this);
    m_context = &services.context();
    m_localAccount = &services.localAccount();
}

void CalendarQuickCreateController::setDate(const QDateTime &date)
{
    if (m_date == date)
        return;
    m_date = date;
    Q_EMIT changed();
}

void CalendarQuickCreateController::setHasTime(bool hasTime)
{
    if (m_hasTime == hasTime)
        return;
    m_hasTime = hasTime;
    Q_EMIT changed();
}

QString CalendarQuickCreateController::dateLabel() const
{
    return m_date.isValid() ? CalendarQuickCreate::dateLabel(m_date, m_hasTime) : QString();
}

QString CalendarQuickCreateController::symbol() const
{
    return m_hasTime ? u"clock"_s : u"calendar"_s;
}

void CalendarQuickCreateController::create(const QString &title)
{
    // Until both services are known, a call does nothing.
    if (m_context && m_localAccount)
        CalendarQuickCreate::create(title, m_date, m_hasTime, *m_context, *m_localAccount);
}
