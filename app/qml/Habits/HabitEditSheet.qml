import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Creates or edits a habit: name, icon, colour, weekdays, target, weekly goal, reminder times
// and sharing. Nothing is stored before Create or Save.
StyledDialog {
    id: sheet

    readonly property HabitEditController editor: Habits.editor
    readonly property color habitColor: Habits.habitColor(editor.colorHex)

    objectName: "habitEditSheet"
    width: 460
    // Never taller than the window, whose content then scrolls.
    height: Math.min(660, Overlay.overlay.height - 32)
    padding: Theme.spacing6xl
    visible: editor.isOpen
    closePolicy: Popup.CloseOnEscape
    // The name takes the keys, so a new habit is named first.
    onOpened: nameField.forceActiveFocus(Qt.TabFocusReason)
    onClosed: editor.cancel()
    AccessibleSheet.name: sheet.editor.title

    background: Rectangle {
        radius: Theme.radius2xl
        color: Theme.windowColor
        border.width: 1
        border.color: Theme.separatorColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BodyText {
            Layout.bottomMargin: Theme.spacing4xl
            text: sheet.editor.title
            font.pixelSize: Theme.pageTitleSize
            font.bold: true
        }
        ScrollView {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOff
            clip: true

            FocusScroller {
                flickable: scroller.contentItem
            }
            ColumnLayout {
                width: parent.width
                spacing: Theme.spacing5xl

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: nameRow.implicitHeight + Theme.spacing2xl * 2
                    radius: Theme.radius2xl
                    color: Theme.raisedColor

                    RowLayout {
                        id: nameRow

                        anchors.fill: parent
                        anchors.margins: Theme.spacing2xl
                        spacing: Theme.spacing2xl

                        Rectangle {
                            implicitWidth: 52
                            implicitHeight: 52
                            radius: width / 2
                            color: Theme.withAlpha(sheet.habitColor, Theme.badgeOpacity)

                            SymbolIcon {
                                anchors.centerIn: parent
                                name: sheet.editor.icon
                                size: Theme.symbol2xl
                                color: sheet.habitColor
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacingXs

                            TextField {
                                id: nameField

                                objectName: "habitNameField"
                                Layout.fillWidth: true
                                placeholderText: qsTr("Habit name")
                                Accessible.name: qsTr("Habit name")
                                text: sheet.editor.name
                                font.pixelSize: Theme.titleSize
                                font.weight: Font.DemiBold
                                background: null
                                onTextEdited: sheet.editor.name = text
                                onAccepted: sheet.editor.save()
                            }
                            SecondaryText {
                                visible: sheet.editor.dailyTarget >= 2
                                text: qsTr("%1× per day").arg(sheet.editor.dailyTarget)
                            }
                        }
                    }
                }

                HabitEditSection {
                    Layout.fillWidth: true
                    title: qsTr("Icon")

                    GridLayout {
                        Layout.fillWidth: true
                        columns: 7
                        columnSpacing: Theme.spacingLg
                        rowSpacing: Theme.spacingLg

                        // By count, so that a choice updates the icons in place and the keys stay on it.
                        Repeater {
                            model: sheet.editor.iconChoices.length

                            AbstractButton {
                                id: iconCell

                                required property int index
                                readonly property var modelData: sheet.editor.iconChoices[index]
                                readonly property bool chosen: modelData.isCurrent

                                objectName: "habitIconChoice"
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: Theme.frameBadge
                                implicitHeight: Theme.frameBadge
                                Accessible.name: modelData.accessibleName
                                // Checked while chosen, so that a reader hears it chosen; the
                                // draft decides which, and a press on the chosen one keeps it.
                                checkable: true
                                autoExclusive: true
                                checked: chosen
                                PlainToolTip {
                                    visible: iconCell.hovered
                                    text: iconCell.modelData.label
                                }
                                onClicked: sheet.editor.icon = modelData.value
                                FocusRing {
                                    targetRadius: 19
                                }
                                contentItem: Rectangle {
                                    radius: width / 2
                                    color: iconCell.chosen ? sheet.habitColor
                                                           : Theme.withAlpha(sheet.habitColor, Theme.washOpacity)

                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        name: iconCell.modelData.symbol
                                        size: Theme.symbolXl
                                        color: iconCell.chosen ? Theme.onAccentColor : sheet.habitColor
                                    }
                                }
                            }
                        }
                    }
                }

                HabitEditSection {
                    Layout.fillWidth: true
                    title: qsTr("Color")

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacingLg

                        // By count, so that a choice updates the swatches in place and the keys stay on it.
                        Repeater {
                            model: sheet.editor.palette.length

                            AbstractButton {
                                id: swatch

                                required property int index
                                readonly property var modelData: sheet.editor.palette[index]
                                readonly property bool chosen: modelData.isCurrent

                                objectName: "habitColorSwatch"
                                Layout.fillWidth: true
                                implicitHeight: 32
                                Accessible.name: modelData.accessibleName
                                // As the icons: checked while chosen, heard as it is chosen.
                                checkable: true
                                autoExclusive: true
                                checked: chosen
                                onClicked: sheet.editor.colorHex = modelData.value
                                FocusRing {}
                                contentItem: Item {
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 32
                                        height: 32
                                        radius: width / 2
                                        color: "transparent"
                                        border.width: 2
                                        border.color: swatch.chosen ? Theme.withAlpha(Theme.textColor, Theme.blockOpacity) : "transparent"
                                    }
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 26
                                        height: 26
                                        radius: width / 2
                                        color: swatch.modelData.color

                                        SymbolIcon {
                                            anchors.centerIn: parent
                                            visible: swatch.chosen
                                            name: "checkmark"
                                            size: Theme.symbolMd
                                            color: Theme.onAccentColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                HabitEditSection {
                    Layout.fillWidth: true
                    title: qsTr("Repeat")

                    RowLayout {
                        spacing: Theme.spacingMd

                        // By count, so that a toggle updates the days in place and the keys stay on it.
                        Repeater {
                            model: sheet.editor.weekdayCells.length

                            AbstractButton {
                                id: weekdayCell

                                required property int index
                                readonly property var modelData: sheet.editor.weekdayCells[index]

                                objectName: "habitWeekdayCell"
                                implicitWidth: Theme.frameBadge
                                implicitHeight: Theme.frameBadge
                                Accessible.name: modelData.name
                                PlainToolTip {
                                    visible: weekdayCell.hovered
                                    text: modelData.name
                                }
                                // A toggle, so that a reader hears the day turned on or off; the
                                // draft decides the state, which follows it again after each press.
                                checkable: true
                                checked: modelData.selected
                                onToggled: {
                                    sheet.editor.toggleWeekday(modelData.weekday);
                                    checked = Qt.binding(() => weekdayCell.modelData.selected);
                                }
                                FocusRing {
                                    targetRadius: 19
                                }
                                contentItem: Rectangle {
                                    radius: width / 2
                                    color: weekdayCell.modelData.selected ? sheet.habitColor : Theme.raisedColor

                                    Label {
                                        anchors.centerIn: parent
                                        text: weekdayCell.modelData.symbol
                                        font.pixelSize: Theme.subheadlineSize
                                        font.weight: Font.DemiBold
                                        color: weekdayCell.modelData.selected ? Theme.onAccentColor : Theme.textColor
                                    }
                                }
                            }
                        }
                    }
                    SecondaryText {
                        text: sheet.editor.repeatCaption
                    }
                }

                HabitEditSection {
                    Layout.fillWidth: true
                    title: qsTr("Goal")
                    onCard: true

                    RowLayout {
                        Layout.fillWidth: true

                        BodyText {
                            text: qsTr("Times per day")
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        StyledSpinBox {
                            id: goalSpinBox

                            from: 1
                            to: 20
                            value: sheet.editor.dailyTarget
                            textFromValue: value => value + "×"
                            // The spin box reads its number after the name.
                            Accessible.name: qsTr("Times per day")
                            PlainToolTip {
                                visible: goalSpinBox.hovered
                                text: qsTr("How many check-ins complete a day")
                            }
                            onValueModified: sheet.editor.dailyTarget = value
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        BodyText {
                            text: qsTr("Weekly goal")
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        StyledComboBox {
                            Layout.preferredWidth: 160
                            model: sheet.editor.weeklyGoalChoices
                            currentIndex: sheet.editor.weeklyGoal
                            Accessible.name: qsTr("Weekly goal")
                            helpText: qsTr("Succeed at N complete days per week instead of every scheduled day")
                            onActivated: index => sheet.editor.weeklyGoal = index
                        }
                    }
                    SecondaryText {
                        Layout.fillWidth: true
                        text: sheet.editor.goalCaption
                        wrapMode: Text.Wrap
                    }
                }

                HabitEditSection {
                    Layout.fillWidth: true
                    title: qsTr("Reminders")
                    onCard: true

                    SecondaryText {
                        visible: sheet.editor.reminders.length === 0
                        text: qsTr("No reminders")
                        font.pixelSize: Theme.bodySize
                    }
                    Repeater {
                        model: sheet.editor.reminders

                        RowLayout {
                            required property var modelData
                            required property int index

                            Layout.fillWidth: true
                            spacing: Theme.spacingLg

                            SymbolIcon {
                                name: "bell"
                                size: Theme.bodySize
                                color: sheet.habitColor
                            }
                            StyledSpinBox {
                                from: 0
                                to: 23
                                value: modelData.hour
                                textFromValue: value => String(value).padStart(2, "0")
                                Accessible.name: qsTr("Reminder hour")
                                onValueModified: sheet.editor.setReminderTime(index, value, modelData.minute)
                            }
                            Label {
                                text: ":"
                                color: Theme.textColor
                            }
                            StyledSpinBox {
                                from: 0
                                to: 59
                                value: modelData.minute
                                textFromValue: value => String(value).padStart(2, "0")
                                Accessible.name: qsTr("Reminder minute")
                                onValueModified: sheet.editor.setReminderTime(index, modelData.hour, value)
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            AbstractButton {
                                id: removeReminderButton

                                implicitWidth: Theme.frameSmallButton
                                implicitHeight: Theme.frameSmallButton
                                Accessible.name: modelData.removeLabel
                                PlainToolTip {
                                    visible: removeReminderButton.hovered
                                    text: qsTr("Remove this reminder")
                                }
                                onClicked: sheet.editor.removeReminder(index)
                                FocusRing {}
                                contentItem: SymbolIcon {
                                    name: "minus.circle.fill"
                                    size: Theme.symbolLg
                                    color: Theme.secondaryTextColor
                                }
                            }
                        }
                    }
                    AbstractButton {
                        id: addReminderButton

                        objectName: "addReminderButton"
                        Accessible.name: qsTr("Add Reminder")
                        PlainToolTip {
                            visible: addReminderButton.hovered
                            text: qsTr("Add a daily reminder time")
                        }
                        onClicked: sheet.editor.addReminder()
                        FocusRing {}
                        contentItem: RowLayout {
                            spacing: Theme.spacingXs

                            SymbolIcon {
                                name: "plus.circle"
                                size: Theme.calloutSize
                                color: Theme.accentColor
                            }
                            Label {
                                text: qsTr("Add Reminder")
                                font.pixelSize: Theme.subheadlineSize
                                font.weight: Font.Medium
                                color: Theme.accentColor
                            }
                        }
                    }
                    SecondaryText {
                        Layout.fillWidth: true
                        text: sheet.editor.reminderCaption
                        wrapMode: Text.Wrap
                    }
                }

                HabitEditSection {
                    Layout.fillWidth: true
                    visible: sheet.editor.hasPartner
                    title: qsTr("Sharing")
                    onCard: true

                    StyledSwitch {
                        text: qsTr("Share this habit")
                        checked: sheet.editor.isShared
                        helpText: qsTr("Visible to whoever you share with")
                        onToggled: sheet.editor.isShared = checked
                    }
                    SecondaryText {
                        Layout.fillWidth: true
                        text: sheet.editor.sharingCaption
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing2xl
            Layout.bottomMargin: Theme.spacing2xl
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                text: qsTr("Cancel")
                tint: Theme.textColor
                onClicked: sheet.editor.cancel()
            }
            CapsuleButton {
                objectName: "saveHabitButton"
                prominent: true
                text: sheet.editor.saveLabel
                enabled: sheet.editor.canSave
                onClicked: sheet.editor.save()
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.visible && sheet.editor.canSave
        onActivated: sheet.editor.save()
    }
}
