/*
 * Presents the reminder and overdue settings as choices and clock values, and stores what the user
 * changes. The overdue digest lives in a single number, minutes after midnight with a negative
 * value for off, which the digest methods split and join. The setters mostly just store; the main
 * notifications switch also makes the reminder engine refresh. Opening the desktop's own settings
 * is left to a function passed in at construction.
 */
#include "app/settings/settingsnotificationscontroller.h"

#include "app/menuchoice.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/settingsstore.h"

#include <algorithm>

SettingsNotificationsController::SettingsNotificationsController(SettingsStore &settings, ReminderEngine &reminders,
                                                                 DesktopSettingsOpener openDesktopSettings,
                                                                 QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_reminders(reminders)
    , m_openDesktopSettings(std::move(openDesktopSettings))
{
    // Relays these three settings as one signal, so a change of any of them makes everything bound
    // to choicesChanged read again.
    for (auto changed : { &SettingsStore::defaultReminderOffsetChanged, &SettingsStore::overdueDigestMinutesChanged,
                          &SettingsStore::overdueFollowUpHoursChanged })
        connect(&settings, changed, this, &SettingsNotificationsController::choicesChanged);
}

QVariantList SettingsNotificationsController::reminderChoices() const
{
    // Seconds before the task's time, with -1 for no reminder and 0 for the time itself. Comparing
    // doubles with == works because whole numbers of this size are exact; a stored 600 would mark
    // nothing.
    const std::pair<double, QString> options[] = { { -1, tr("None") },
                                                   { 0, tr("At time of task") },
                                                   { 300, tr("5 minutes before") },
                                                   { 1800, tr("30 minutes before") },
                                                   { 3600, tr("1 hour before") } };
    QList<MenuChoice> choices;
    for (const auto &[seconds, label] : options)
        choices.append(MenuChoice(label, seconds).markedCurrent(seconds == m_settings.defaultReminderOffset()));
    return MenuChoice::list(choices);
}

QVariantList SettingsNotificationsController::followUpChoices() const
{
    // Hours between follow-ups, where 0 means off.
    const std::pair<qint64, QString> options[] = {
        { 0, tr("Off") }, { 2, tr("Every 2 hours") }, { 4, tr("Every 4 hours") }, { 24, tr("Once a day") }
    };
    QList<MenuChoice> choices;
    for (const auto &[hours, label] : options)
        choices.append(MenuChoice(label, hours).markedCurrent(hours == m_settings.overdueFollowUpHours()));
    return MenuChoice::list(choices);
}

bool SettingsNotificationsController::digestEnabled() const
{
    // Zero counts as on, since it stands for a digest at midnight.
    return m_settings.overdueDigestMinutes() >= 0;
}

void SettingsNotificationsController::setDigestEnabled(bool enabled)
{
    // Switching off overwrites the stored time with -1, so switching on starts from the default
    // time, not the one set before.
    m_settings.setOverdueDigestMinutes(enabled ? defaultDigestMinutes : -1);
}

int SettingsNotificationsController::digestHour() const
{
    // A digest that is off reads as hour 0. For 545 minutes, 545 / 60 gives hour 9 and
    // digestMinute() gives the remaining 5; the % 24 keeps a stored value of a day or more within
    // the clock, so 1500 reads as hour 1.
    return int(std::max<qint64>(0, m_settings.overdueDigestMinutes()) / 60 % 24);
}

int SettingsNotificationsController::digestMinute() const
{
    // The floor of 0 matters here: -1 % 60 is -1 in C++, which is no minute of the clock.
    return int(std::max<qint64>(0, m_settings.overdueDigestMinutes()) % 60);
}

void SettingsNotificationsController::setNotificationsEnabled(bool enabled)
{
    // An unchanged value stops here, which spares the engine a full refresh. Otherwise the setting
    // is stored first, so that it is in place when refreshAll() runs.
    if (enabled == m_settings.notificationsEnabled())
        return;
    m_settings.setNotificationsEnabled(enabled);
    // Desktop notifications need no permission; the engine adds or removes every request.
    m_reminders.refreshAll();
}

void SettingsNotificationsController::setDigestTime(int hour, int minute)
{
    // Each part is clamped on its own, so 25:70 becomes 23:59, stored as 1439. The result is never
    // negative, so setting a time also turns on a digest that was off.
    m_settings.setOverdueDigestMinutes(qint64(std::clamp(hour, 0, 23)) * 60 + std::clamp(minute, 0, 59));
}

void SettingsNotificationsController::openDesktopSettings()
{
    // The opener may be empty, in which case the call does nothing.
    if (m_openDesktopSettings)
        m_openDesktopSettings();
}

void SettingsNotificationsController::setNotificationSound(bool value)
{
    m_settings.setNotificationSound(value);
}

void SettingsNotificationsController::setDefaultReminderOffset(double value)
{
    m_settings.setDefaultReminderOffset(value);
}

void SettingsNotificationsController::setOverdueFollowUpHours(qint64 value)
{
    m_settings.setOverdueFollowUpHours(value);
}

void SettingsNotificationsController::setNotifyPartnerActivity(bool value)
{
    m_settings.setNotifyPartnerActivity(value);
}

void SettingsNotificationsController::setHabitRemindersEnabled(bool value)
{
    m_settings.setHabitRemindersEnabled(value);
}
