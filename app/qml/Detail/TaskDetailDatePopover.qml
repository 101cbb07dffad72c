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

    spacing: Theme.spacingXl

    // 268 wide with the popover's margins either side: the popover is 300 wide.
    MonthCalendar {
        objectName: "dueCalendar"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.spacing3xl
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
        Layout.maximumWidth: 268
        selectedDate: popover.dates.day
        onPicked: day => popover.dates.pickDayAt(day)
    }
    Divider {
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
    }
    ColumnLayout {
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
        spacing: Theme.spacingSm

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
                text: popover.dates.startDayText
                onPicked: day => popover.dates.pickStartDayAt(day)
            }
            IconButton {
                visible: popover.dates.hasStartDate
                symbol: "xmark.circle.fill"
                symbolSize: Theme.symbolSm
                tooltip: qsTr("Clear start date")
                onClicked: popover.dates.clearStartDate()
            }
            CapsuleButton {
                objectName: "addStartButton"
                visible: !popover.dates.hasStartDate
                text: qsTr("Add")
                font.pixelSize: Theme.footnoteSize
                topPadding: Theme.spacingXs
                bottomPadding: Theme.spacingXs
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
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
    }
    ColumnLayout {
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
        spacing: Theme.spacingSm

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
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
    }
    RowLayout {
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
        PlainToolTip {
            visible: durationHover.hovered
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
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
    }
    ColumnLayout {
        objectName: "remindersSection"
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
        spacing: Theme.spacingSm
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
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
    }
    ColumnLayout {
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
        spacing: Theme.spacingMd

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
                from: popover.dates.shortestInterval
                to: popover.dates.longestInterval
                value: popover.dates.interval
                onValueModified: popover.dates.setInterval(value)
            }
        }
        Row {
            visible: popover.dates.isWeekly
            spacing: Theme.spacingXs

            Repeater {
                model: popover.dates.weekdayPills

                AbstractButton {
                    required property var modelData
                    readonly property bool selected: modelData.isCurrent
                    objectName: "weekday" + modelData.value
                    width: Theme.frameIconButton
                    height: Theme.frameIconButton
                    onClicked: popover.dates.toggleWeekday(modelData.value)
                    background: Rectangle {
                        radius: Theme.radius2xl
                        color: parent.selected ? Theme.accentColor : Theme.strongWash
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
        Layout.leftMargin: Theme.spacing3xl
        Layout.rightMargin: Theme.spacing3xl
    }
    AbstractButton {
        objectName: "clearDateButton"
        Layout.leftMargin: Theme.spacing3xl
        Layout.bottomMargin: Theme.spacing3xl
        onClicked: {
            popover.dates.clearDate()
            popover.dismissRequested()
        }
        contentItem: LabelWithSymbol {
            text: qsTr("Clear date")
            symbol: "xmark.circle"
            // The overdue shade, which high priority shares: red, or the colour-blind orange.
            textColor: Theme.priorityColors[3]
        }
    }
}
