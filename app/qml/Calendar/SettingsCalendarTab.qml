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

            HourPicker {
                objectName: "dayStartPicker"
                model: settings.startChoices
                storedIndex: settings.startIndex
                helpText: qsTr("Day starts at")
                onPicked: hour => settings.setStartHour(hour)
            }
        }
        SettingsRowDivider {}
        SettingsRow {
            systemImage: "sunset"
            title: qsTr("Day ends at")

            HourPicker {
                objectName: "dayEndPicker"
                model: settings.endChoices
                storedIndex: settings.endIndex
                helpText: qsTr("Day ends at")
                onPicked: hour => settings.setEndHour(hour)
            }
        }
    }

    // An hour of the timelines at a row's trailing edge, read with the row's help after it.
    component HourPicker: StyledComboBox {
        id: picker

        required property int storedIndex

        signal picked(int hour)

        implicitWidth: 120
        textRole: "label"
        currentIndex: storedIndex
        readerHelp: parent ? parent.help : ""
        Component.onCompleted: if (parent) parent.described = true
        // The store may keep another hour than the one picked: show the stored one.
        onActivated: index => {
            picker.picked(model[index].value);
            currentIndex = Qt.binding(() => picker.storedIndex);
        }
    }
}
