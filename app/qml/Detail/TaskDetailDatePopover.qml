import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The date popover: due day, start date, time, duration, reminders and repeat. Every change takes
// effect at once; only "Clear date" closes it.
ColumnLayout {
    id: popover

    required property DatePopoverController dates
    signal dismissRequested

    spacing: 12

    // 268 wide with the popover's margins either side: the popover is 300 wide.
    MonthCalendar {
        objectName: "dueCalendar"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.maximumWidth: 268
        selectedDate: popover.dates.day
        onPicked: day => popover.dates.pickDayAt(day)
    }
    Divider {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    ColumnLayout {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            LabelWithSymbol {
                text: qsTr("Start date")
                symbol: "play.circle"
            }
            Item {
                Layout.fillWidth: true
            }
            DayField {
                objectName: "startField"
                visible: popover.dates.hasStartDate
                Layout.maximumWidth: 110
                date: popover.dates.startDay
                onPicked: day => popover.dates.pickStartDayAt(day)
            }
            IconButton {
                visible: popover.dates.hasStartDate
                symbol: "xmark.circle.fill"
                symbolSize: 12
                tooltip: qsTr("Clear start date")
                onClicked: popover.dates.clearStartDate()
            }
            CapsuleButton {
                objectName: "addStartButton"
                visible: !popover.dates.hasStartDate
                text: qsTr("Add")
                font.pixelSize: Theme.footnoteSize
                topPadding: 4
                bottomPadding: 4
                helpText: qsTr("Add a start date — the task waits in “Not started” until then")
                onClicked: popover.dates.addStartDate()
            }
        }
        Text {
            visible: popover.dates.autoFixNote.length > 0
            Layout.fillWidth: true
            text: popover.dates.autoFixNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.footnoteSize
            color: Theme.warningColor
        }
    }
    Divider {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    ColumnLayout {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            LabelWithSymbol {
                text: qsTr("Time")
                symbol: "clock"
            }
            Item {
                Layout.fillWidth: true
            }
            StyledSwitch {
                objectName: "timeSwitch"
                checked: popover.dates.hasTime
                onToggled: popover.dates.setTimeEnabled(checked)
            }
        }
        TimeField {
            objectName: "timeField"
            visible: popover.dates.hasTime
            hour: popover.dates.hour
            minute: popover.dates.minute
            onPicked: (hour, minute) => popover.dates.pickTime(hour, minute)
        }
    }
    Divider {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    RowLayout {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        PlainToolTip {
            visible: durationHover.hovered
            delay: 600
            text: qsTr("How long the task occupies on the calendar timeline")
        }
        HoverHandler {
            id: durationHover
        }

        LabelWithSymbol {
            text: qsTr("Duration")
            symbol: "hourglass"
        }
        Item {
            Layout.fillWidth: true
        }
        MenuButton {
            objectName: "durationMenu"
            text: popover.dates.durationMenuTitle
            choices: popover.dates.durationChoices
            onChosen: choice => popover.dates.setDuration(choice.value)
        }
    }
    Divider {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    ColumnLayout {
        objectName: "remindersSection"
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 6
        enabled: popover.dates.hasDueDate
        opacity: enabled ? 1 : 0.45

        LabelWithSymbol {
            text: qsTr("Reminders")
            symbol: "bell"
        }
        Repeater {
            model: popover.dates.reminderChoices

            StyledCheckBox {
                required property var modelData
                objectName: "reminder" + modelData.value
                text: modelData.label
                font.pixelSize: Theme.bodySize
                padding: 0
                checked: modelData.isCurrent
                onToggled: popover.dates.setReminder(modelData.value, checked)
            }
        }
    }
    Divider {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    ColumnLayout {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            LabelWithSymbol {
                text: qsTr("Repeat")
                symbol: "repeat"
            }
            Item {
                Layout.fillWidth: true
            }
            MenuButton {
                objectName: "repeatMenu"
                text: popover.dates.repeatMenuTitle
                choices: popover.dates.repeatChoices
                onChosen: (choice, index) => popover.dates.chooseRepeat(index)
            }
        }
        RowLayout {
            visible: popover.dates.hasRepeat
            Layout.fillWidth: true

            BodyText {
                Layout.fillWidth: true
                text: popover.dates.intervalLabel
            }
            StyledSpinBox {
                objectName: "intervalStepper"
                Layout.preferredWidth: 96
                from: 1
                to: 99
                value: popover.dates.interval
                onValueModified: popover.dates.setInterval(value)
            }
        }
        Row {
            visible: popover.dates.isWeekly
            spacing: 4

            Repeater {
                model: popover.dates.weekdayPills

                AbstractButton {
                    required property var modelData
                    readonly property bool selected: modelData.isCurrent
                    objectName: "weekday" + modelData.value
                    width: 26
                    height: 26
                    onClicked: popover.dates.toggleWeekday(modelData.value)
                    background: Rectangle {
                        radius: 13
                        color: parent.selected ? Theme.accentColor : Qt.alpha(Theme.secondaryTextColor, 0.18)
                    }
                    contentItem: Text {
                        text: parent.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.footnoteSize
                        font.weight: Font.DemiBold
                        color: parent.selected ? Theme.onAccentColor : Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
        SecondaryText {
            visible: popover.dates.hasRepeat
            text: popover.dates.repeatSummary
        }
    }
    Divider {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }
    AbstractButton {
        objectName: "clearDateButton"
        Layout.leftMargin: 16
        Layout.bottomMargin: 16
        onClicked: {
            popover.dates.clearDate()
            popover.dismissRequested()
        }
        contentItem: LabelWithSymbol {
            text: qsTr("Clear date")
            symbol: "xmark.circle"
            textColor: TaskDetail.dangerColor
        }
    }
}
