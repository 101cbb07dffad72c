import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The calendar page of the settings window: what the calendar shows, and the hours the day and
// week timelines cover. Every change is stored at once.
ColumnLayout {
    id: tab

    objectName: "settingsCalendarTab"
    spacing: Theme.spacing4xl

    CalendarSettingsController {
        id: settings
    }

    SettingsSection {
        title: qsTr("Display")

        SettingsToggleRow {
            objectName: "weekNumbers"
            systemImage: "number"
            title: qsTr("Show week numbers")
            checked: settings.showWeekNumbers
            onToggled: on => settings.showWeekNumbers = on
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "completed"
            systemImage: "checkmark.circle"
            title: qsTr("Show completed tasks")
            subtitle: qsTr("Include done tasks on the calendar.")
            checked: settings.showCompleted
            onToggled: on => settings.showCompleted = on
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            objectName: "external"
            systemImage: "calendar.badge.plus"
            title: qsTr("Show external events")
            subtitle: qsTr("Display events from connected calendars.")
            checked: settings.showExternalEvents
            onToggled: on => settings.showExternalEvents = on
        }
    }
    SettingsSection {
        title: qsTr("Visible Hours")
        footer: qsTr("The hour range shown in day and week timelines.")

        SettingsRow {
            systemImage: "sunrise"
            title: qsTr("Day starts at")

            StyledComboBox {
                objectName: "dayStartPicker"
                implicitWidth: 120
                model: settings.startChoices
                textRole: "label"
                currentIndex: settings.startIndex
                helpText: qsTr("Day starts at")
                // The store may keep another hour than the one picked: show the stored one.
                onActivated: index => {
                    settings.setStartHour(model[index].value);
                    currentIndex = Qt.binding(() => settings.startIndex);
                }
            }
        }
        SettingsRowDivider {}
        SettingsRow {
            systemImage: "sunset"
            title: qsTr("Day ends at")

            StyledComboBox {
                objectName: "dayEndPicker"
                implicitWidth: 120
                model: settings.endChoices
                textRole: "label"
                currentIndex: settings.endIndex
                helpText: qsTr("Day ends at")
                onActivated: index => {
                    settings.setEndHour(model[index].value);
                    currentIndex = Qt.binding(() => settings.endIndex);
                }
            }
        }
    }
}
