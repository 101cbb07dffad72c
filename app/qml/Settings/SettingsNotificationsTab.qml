import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The notification preferences: the master switch and the sound, then the reminder rows, which
// stay in view, dimmed and disabled, while notifications are off.
ColumnLayout {
    id: tab

    readonly property SettingsNotificationsController notifications: SettingsSheet.notifications

    spacing: Theme.spacing4xl

    SettingsSection {
        SettingsToggleRow {
            objectName: "notificationsEnabled"
            title: qsTr("Enable notifications")
            subtitle: qsTr("Reminders, overdue alerts, and shared activity.")
            systemImage: "bell.badge"
            checked: Settings.notificationsEnabled
            onToggled: on => tab.notifications.setNotificationsEnabled(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "notificationSound"
            title: qsTr("Play sound")
            systemImage: "speaker.wave.2"
            checked: Settings.notificationSound
            onToggled: on => tab.notifications.setNotificationSound(on)
        }
    }
    ColumnLayout {
        objectName: "dependentSections"
        Layout.fillWidth: true
        spacing: Theme.spacing4xl
        enabled: Settings.notificationsEnabled
        opacity: Settings.notificationsEnabled ? 1 : 0.5

        SettingsSection {
            title: qsTr("Reminders")

            SettingsRow {
                title: qsTr("Default reminder")
                subtitle: qsTr("Applied to new tasks that have a time.")
                systemImage: "alarm"

                SettingsPicker {
                    objectName: "defaultReminderPicker"
                    Accessible.name: qsTr("Default reminder")
                    choices: tab.notifications.reminderChoices
                    onChosen: value => tab.notifications.setDefaultReminderOffset(value)
                }
            }
            SettingsRowDivider {}
            SettingsToggleRow {
                objectName: "overdueDigest"
                title: qsTr("Overdue digest")
                subtitle: qsTr("A once-a-day summary of everything overdue.")
                systemImage: "calendar.badge.exclamationmark"
                checked: tab.notifications.digestEnabled
                onToggled: on => tab.notifications.digestEnabled = on
            }
            SettingsRowDivider {
                visible: tab.notifications.digestEnabled
            }
            SettingsRow {
                objectName: "digestTimeRow"
                visible: tab.notifications.digestEnabled
                title: qsTr("Digest time")
                systemImage: "clock"

                TimeField {
                    label: qsTr("Digest time")
                    hour: tab.notifications.digestHour
                    minute: tab.notifications.digestMinute
                    onPicked: (hour, minute) => tab.notifications.setDigestTime(hour, minute)
                }
            }
            SettingsRowDivider {}
            SettingsRow {
                title: qsTr("Repeat overdue alert")
                systemImage: "repeat"

                SettingsPicker {
                    objectName: "followUpPicker"
                    Accessible.name: qsTr("Repeat overdue alert")
                    choices: tab.notifications.followUpChoices
                    onChosen: value => tab.notifications.setOverdueFollowUpHours(value)
                }
            }
        }
        SettingsSection {
            title: qsTr("More")

            SettingsToggleRow {
                objectName: "partnerActivity"
                title: qsTr("Shared activity")
                subtitle: qsTr("Notify when someone you share with changes shared items.")
                systemImage: "person.2"
                checked: Settings.notifyPartnerActivity
                onToggled: on => tab.notifications.setNotifyPartnerActivity(on)
            }
            SettingsRowDivider {}
            SettingsToggleRow {
                objectName: "habitReminders"
                title: qsTr("Habit reminders")
                systemImage: "leaf"
                checked: Settings.habitRemindersEnabled
                onToggled: on => tab.notifications.setHabitRemindersEnabled(on)
            }
        }
    }
    SettingsLink {
        objectName: "openDesktopSettings"
        Layout.leftMargin: Theme.spacingXs
        visible: tab.notifications.canOpenDesktopSettings
        text: qsTr("Open System Settings…")
        symbol: "arrow.up.forward.app"
        onClicked: tab.notifications.openDesktopSettings()
    }
}
