import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The calendar page of the settings window: what the calendar shows, and the hours the day and
// week timelines cover. Every change is stored at once.
ColumnLayout {
    id: tab

    // A titled group of rows on a raised card, with an optional footer below it.
    component SettingSection: ColumnLayout {
        id: section

        property string title
        property string footer
        default property alias rows: card.data

        Layout.fillWidth: true
        spacing: 6

        Label {
            text: section.title
            font.pixelSize: 12 * Theme.textScale
            font.weight: Font.DemiBold
            color: Theme.secondaryTextColor
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight
            radius: 10
            color: Theme.raisedColor
            border.width: 1
            border.color: Qt.alpha(Theme.separatorColor, 0.5)

            ColumnLayout {
                id: card

                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
            }
        }
        Label {
            visible: section.footer.length > 0
            Layout.fillWidth: true
            text: section.footer
            wrapMode: Text.WordWrap
            font.pixelSize: 11 * Theme.textScale
            color: Theme.secondaryTextColor
        }
    }
    // One row of a section: a symbol, a title with an optional subtitle, and its control.
    component SettingRow: RowLayout {
        id: row

        property string symbol
        property string title
        property string subtitle
        default property alias control: trailing.data

        Layout.fillWidth: true
        Layout.margins: 12
        spacing: 10

        SymbolIcon {
            Layout.preferredWidth: 18
            name: row.symbol
            size: 15
            color: Theme.accentColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Label {
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: 13 * Theme.textScale
                color: Theme.textColor
            }
            Label {
                visible: row.subtitle.length > 0
                Layout.fillWidth: true
                text: row.subtitle
                wrapMode: Text.WordWrap
                font.pixelSize: 11 * Theme.textScale
                color: Theme.secondaryTextColor
            }
        }
        Item {
            id: trailing

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
    component SettingDivider: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        implicitHeight: 1
        color: Qt.alpha(Theme.separatorColor, 0.6)
    }

    objectName: "settingsCalendarTab"
    spacing: 18

    CalendarSettingsController {
        id: settings
    }

    SettingSection {
        title: qsTr("Display")

        SettingRow {
            symbol: "number"
            title: qsTr("Show week numbers")

            StyledSwitch {
                objectName: "weekNumbersSwitch"
                checked: settings.showWeekNumbers
                helpText: qsTr("Show week numbers")
                onToggled: settings.showWeekNumbers = checked
            }
        }
        SettingDivider {}
        SettingRow {
            symbol: "checkmark.circle"
            title: qsTr("Show completed tasks")
            subtitle: qsTr("Include done tasks on the calendar.")

            StyledSwitch {
                objectName: "completedSwitch"
                checked: settings.showCompleted
                helpText: qsTr("Show completed tasks")
                onToggled: settings.showCompleted = checked
            }
        }
        SettingDivider {}
        SettingRow {
            symbol: "calendar.badge.plus"
            title: qsTr("Show external events")
            subtitle: qsTr("Display events from connected calendars.")

            StyledSwitch {
                objectName: "externalSwitch"
                checked: settings.showExternalEvents
                helpText: qsTr("Show external events")
                onToggled: settings.showExternalEvents = checked
            }
        }
    }
    SettingSection {
        title: qsTr("Visible Hours")
        footer: qsTr("The hour range shown in day and week timelines.")

        SettingRow {
            symbol: "sunrise"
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
        SettingDivider {}
        SettingRow {
            symbol: "sunset"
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
