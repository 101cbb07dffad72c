/*
 * Passes the calendar's settings between its users and the SettingsStore, keeping no copy of its
 * own. The store's change signals are all forwarded to changed, so an edit made elsewhere arrives
 * the same way as one made here. attach has to run before any getter or setter, through the second
 * constructor or classBegin, since m_settings is used unchecked. The hour setters keep the day's
 * start below its end.
 */
#include "app/calendar/calendarsettingscontroller.h"

#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/services/shell/settingsstore.h"

#include <algorithm>

CalendarSettingsController::CalendarSettingsController(QObject *parent)
    : QObject(parent)
{
}

CalendarSettingsController::CalendarSettingsController(SettingsStore &settings, QObject *parent)
    : QObject(parent)
{
    attach(settings);
}

void CalendarSettingsController::classBegin()
{
    attach(ViewServices::of(this).settings());
}

void CalendarSettingsController::attach(SettingsStore &settings)
{
    m_settings = &settings;
    // The braced list works because these signals share one signature; one with other parameters
    // would need its own connect.
    for (auto signal : { &SettingsStore::showWeekNumbersChanged, &SettingsStore::showCompletedOnCalendarChanged,
                         &SettingsStore::showExternalEventsChanged, &SettingsStore::dayStartHourChanged,
                         &SettingsStore::dayEndHourChanged })
        connect(&settings, signal, this, &CalendarSettingsController::changed);
}

bool CalendarSettingsController::showWeekNumbers() const
{
    return m_settings->showWeekNumbers();
}

void CalendarSettingsController::setShowWeekNumbers(bool shown)
{
    m_settings->setShowWeekNumbers(shown);
}

bool CalendarSettingsController::showCompleted() const
{
    return m_settings->showCompletedOnCalendar();
}

void CalendarSettingsController::setShowCompleted(bool shown)
{
    m_settings->setShowCompletedOnCalendar(shown);
}

bool CalendarSettingsController::showExternalEvents() const
{
    return m_settings->showExternalEvents();
}

void CalendarSettingsController::setShowExternalEvents(bool shown)
{
    m_settings->setShowExternalEvents(shown);
}

QVariantList CalendarSettingsController::startChoices() const
{
    // Starts run from 0 to 23 and ends from 1 to 24, which leaves room for a day of at least one
    // hour at either extreme.
    return hourChoices(0, 23, m_settings->dayStartHour());
}

QVariantList CalendarSettingsController::endChoices() const
{
    return hourChoices(1, 24, m_settings->dayEndHour());
}

int CalendarSettingsController::startIndex() const
{
    // The list begins at hour 0, so hour and index are the same.
    return int(m_settings->dayStartHour());
}

int CalendarSettingsController::endIndex() const
{
    // The list begins at hour 1, so an end of 18 sits at index 17. Changing the range in
    // endChoices means changing this too.
    return int(m_settings->dayEndHour()) - 1;
}

void CalendarSettingsController::setStartHour(int hour)
{
    // With the end at 17, asking for 20 stores 16: the start gives way and the end stays put. The
    // explicit qint64 brings the int and the stored hour to one type for the comparison.
    m_settings->setDayStartHour(std::min<qint64>(hour, m_settings->dayEndHour() - 1));
}

void CalendarSettingsController::setEndHour(int hour)
{
    // The mirror case: with the start at 9, asking for 7 stores 10.
    m_settings->setDayEndHour(std::max<qint64>(hour, m_settings->dayStartHour() + 1));
}

QString CalendarSettingsController::hourLabel(int hour)
{
    // Hour 24 is the end of the day and reads like hour 0. Neither list holds both, so the label
    // appears once in each.
    if (hour == 0 || hour == 24)
        return tr("Midnight");
    if (hour == 12)
        return tr("Noon");
    const int onClock = hour % 12 == 0 ? 12 : hour % 12;
    // Hour 15 becomes 3 PM and hour 9 stays 9 AM.
    return hour < 12 ? tr("%1 AM").arg(onClock) : tr("%1 PM").arg(onClock);
}

QVariantList CalendarSettingsController::hourChoices(int first, int last, qint64 current) const
{
    QList<MenuChoice> choices;
    // Both bounds are included. If the current hour lies outside them, no choice is marked.
    for (int hour = first; hour <= last; ++hour)
        choices.append(MenuChoice(hourLabel(hour), hour).markedCurrent(hour == current));
    return MenuChoice::list(choices);
}
