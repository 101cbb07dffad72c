#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ReminderEngine;
class SettingsStore;

// The Notifications tab: the master switch, which makes the reminder engine rebuild its requests,
// the choices of the default reminder and the repeated overdue alert, and the overdue digest
// with its time of day.
class SettingsNotificationsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    /// "None" (-1), "At time of task" (0) and the offsets before the due time, in seconds.
    Q_PROPERTY(QVariantList reminderChoices READ reminderChoices NOTIFY choicesChanged)
    /// "Off" (0) and the repeats in hours.
    Q_PROPERTY(QVariantList followUpChoices READ followUpChoices NOTIFY choicesChanged)
    Q_PROPERTY(bool digestEnabled READ digestEnabled WRITE setDigestEnabled NOTIFY choicesChanged)
    Q_PROPERTY(int digestHour READ digestHour NOTIFY choicesChanged)
    Q_PROPERTY(int digestMinute READ digestMinute NOTIFY choicesChanged)
    /// Whether this desktop has a notifications page the link can open.
    Q_PROPERTY(bool canOpenDesktopSettings READ canOpenDesktopSettings CONSTANT)

public:
    // The digest's time when it is switched on: 9:00.
    static constexpr qint64 defaultDigestMinutes = 540;
    // Opens the desktop's notification settings; false when there is none to open.
    using DesktopSettingsOpener = std::function<bool()>;

    SettingsNotificationsController(SettingsStore &settings, ReminderEngine &reminders,
                                    DesktopSettingsOpener openDesktopSettings, QObject *parent = nullptr);

    [[nodiscard]] QVariantList reminderChoices() const;
    [[nodiscard]] QVariantList followUpChoices() const;
    [[nodiscard]] bool digestEnabled() const;
    void setDigestEnabled(bool enabled);
    [[nodiscard]] int digestHour() const;
    [[nodiscard]] int digestMinute() const;
    [[nodiscard]] bool canOpenDesktopSettings() const { return bool(m_openDesktopSettings); }

    // Stores the switch and has every reminder rescheduled or removed.
    Q_INVOKABLE void setNotificationsEnabled(bool enabled);
    Q_INVOKABLE void setDigestTime(int hour, int minute);
    // The sound, the default reminder, the overdue follow-up and the partner and habit notices.
    Q_INVOKABLE void setNotificationSound(bool value);
    Q_INVOKABLE void setDefaultReminderOffset(double value);
    Q_INVOKABLE void setOverdueFollowUpHours(qint64 value);
    Q_INVOKABLE void setNotifyPartnerActivity(bool value);
    Q_INVOKABLE void setHabitRemindersEnabled(bool value);
    Q_INVOKABLE void openDesktopSettings();

Q_SIGNALS:
    void choicesChanged();

private:
    SettingsStore &m_settings;
    ReminderEngine &m_reminders;
    DesktopSettingsOpener m_openDesktopSettings;
};
