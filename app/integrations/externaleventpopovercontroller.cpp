/*
 * Presents an imported event's details and sends edits of its title and times through
 * CalendarSyncService. The getters read the current event afresh, and the changed signal, relayed
 * from the event or emitted here, tells views to read them again. An edit runs from saveTexts,
 * which parses the fields, to save, which checks canSave and awaits the push in a coroutine. While
 * that runs, m_pushing blocks a second save; afterwards changed and then finished are emitted.
 */
#include "app/integrations/externaleventpopovercontroller.h"

#include "app/integrations/providerlook.h"
#include "core/models/externalevent.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"

using namespace Qt::StringLiterals;

namespace {
// Shared by writing and parsing, so a field's untouched text reads back. Seconds aren't part of it
// and are lost on the way.
const QString fieldFormat = u"yyyy-MM-dd HH:mm"_s;

QString fieldText(const QDateTime &instant)
{
    const Calendar calendar = Calendar::current();
    // The calendar has already converted the instant to wall-clock values; this QDateTime serves
    // only to format them.
    return QDateTime(calendar.dateOf(instant), calendar.timeOf(instant)).toString(fieldFormat);
}

QDateTime instantOfField(const QString &text)
{
    const QDateTime wallClock = QDateTime::fromString(text, fieldFormat);
    // Text that doesn't match the format gives an invalid QDateTime, which saveTexts tests for.
    if (!wallClock.isValid())
        return {};
    return Calendar::current().instant(wallClock.date(), wallClock.time());
}

} // namespace

ExternalEventPopoverController::ExternalEventPopoverController(ModelContext &context, CalendarSyncService &sync,
                                                               const ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_sync(sync)
    , m_theme(theme)
{
}

void ExternalEventPopoverController::setEvent(ExternalEvent *event)
{
    if (m_event == event)
        return;
    disconnect(m_eventChanged);
    m_event = event;
    if (event)
        m_eventChanged = connect(event, &ExternalEvent::changed, this, &ExternalEventPopoverController::changed);
    Q_EMIT changed();
}

bool ExternalEventPopoverController::isEditable() const
{
    // All-day events are never editable here, even where the sync service would accept a push.
    return m_event && !m_event->isAllDay() && m_sync.canPushEdits(*m_event);
}

QString ExternalEventPopoverController::titleText() const
{
    if (!m_event)
        return {};
    return m_event->title().isEmpty() ? tr("(No title)") : m_event->title();
}

QString ExternalEventPopoverController::fullTimeText() const
{
    if (!m_event)
        return {};
    const Calendar calendar = Calendar::current();
    const QDate day = calendar.dateOf(m_event->startDate());
    if (m_event->isAllDay())
        return calendar.locale().toString(day, QLocale::LongFormat);
    return calendar.locale().toString(day, QLocale::ShortFormat) + u" · "_s + CalendarExternal::timeRangeText(*m_event);
}

QString ExternalEventPopoverController::timeSymbol() const
{
    return m_event && m_event->isAllDay() ? u"calendar"_s : u"clock"_s;
}

QColor ExternalEventPopoverController::displayColor() const
{
    return m_event ? CalendarExternal::displayColor(*m_event) : QColor();
}

QString ExternalEventPopoverController::providerSymbol() const
{
    return ProviderLook::of(m_event ? CalendarExternal::providerKey(*m_event) : QString()).symbol;
}

QColor ExternalEventPopoverController::providerColor() const
{
    const ProviderLook look = ProviderLook::of(m_event ? CalendarExternal::providerKey(*m_event) : QString());
    // A provider without a colour of its own takes the theme's accent.
    return look.hex.isEmpty() ? m_theme.accentColor() : ColorHex::color(look.hex);
}

QString ExternalEventPopoverController::providerName() const
{
    return ProviderLook::of(m_event ? CalendarExternal::providerKey(*m_event) : QString()).name;
}

QString ExternalEventPopoverController::calendarName() const
{
    return m_event ? CalendarExternal::calendarName(*m_event) : QString();
}

QString ExternalEventPopoverController::syncLabel() const
{
    return m_event && m_sync.canPushEdits(*m_event) ? tr("Two-way") : tr("Read-only");
}

QString ExternalEventPopoverController::spokenDetails() const
{
    if (!m_event)
        return {};
    // The middle dot between day and time is swapped for a comma, which suits speech better.
    QStringList parts { fullTimeText().replace(u" · "_s, u", "_s), m_event->location(), m_event->recurrenceText(),
                        m_event->notes(), tr("%1 calendar").arg(calendarName()) };
    // Drops the empty fields, so an event without location or notes leaves no stray full stops in
    // the sentence.
    parts.removeAll(QString());
    return parts.join(u". "_s);
}

QString ExternalEventPopoverController::startText() const
{
    return m_event ? fieldText(m_event->startDate()) : QString();
}

QString ExternalEventPopoverController::endText() const
{
    return m_event ? fieldText(m_event->endDate()) : QString();
}

void ExternalEventPopoverController::saveTexts(const QString &title, const QString &startText, const QString &endText)
{
    const QDateTime start = instantOfField(startText);
    const QDateTime end = instantOfField(endText);
    // When either time fails to parse, nothing is pushed and finished isn't emitted, so the caller
    // gets no signal for it.
    if (start.isValid() && end.isValid())
        save(title, start, end);
}

bool ExternalEventPopoverController::canSave(const QString &title) const
{
    return isEditable() && !m_pushing && !title.trimmed().isEmpty();
}

void ExternalEventPopoverController::save(const QString &title, const QDateTime &start, const QDateTime &end)
{
    // Checked here as well because save can be called directly. It also guarantees that m_event is
    // set for the push below.
    if (!canSave(title))
        return;
    // Set before the push starts, so that views reading isPushing on the signal already see it and
    // canSave refuses another save.
    m_pushing = true;
    Q_EMIT changed();
    const QPointer<ExternalEventPopoverController> self(this);
    // Everything is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda at the first suspension. The
    // sync service and context are held by reference and must outlive the push.
    [](QPointer<ExternalEventPopoverController> controller, CalendarSyncService &sync, ExternalEvent *event,
       CalendarSyncService::EventEdit edit, ModelContext &context) -> QCoro::Task<> {
        QCoro::Task<bool> pushing = sync.pushEdit(event, edit, context);
        const bool written = co_await std::move(pushing);
        // The controller may have been destroyed while the push was awaited; the push itself still
        // runs to its end, only the reporting is dropped.
        if (!controller)
            co_return;
        // Cleared before the signals, so their receivers find the controller ready to save again.
        controller->m_pushing = false;
        Q_EMIT controller->changed();
        Q_EMIT controller->finished(written);
    }(self, m_sync, m_event, { title.trimmed(), start, std::max(start, end) }, m_context);
}
