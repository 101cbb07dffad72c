import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The small editor of a task clicked in the calendar: completion, title, priority, due day and
// time, its list, and the trash and "Open Details". Every change is kept at once.
FocusScope {
    id: editor

    property QtObject task

    // The trash or "Open Details" was used; the owner closes the pop-up. Trashed, the task's
    // item in the view goes too.
    signal done(bool trashed)

    // A day button moves the task, and a reader hears the day it moved to.
    function shiftDueDay(days) {
        controller.shiftDueDay(days);
        dayNotice.text = qsTr("Due %1").arg(controller.dueDayText);
    }

    implicitWidth: 300
    implicitHeight: column.implicitHeight + Theme.spacing2xl * 2
    onTaskChanged: dayNotice.text = ""

    CalendarMiniEditorController {
        id: controller

        task: editor.task
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spacing2xl
        spacing: Theme.spacingLg

        RowLayout {
            spacing: Theme.spacingMd

            CalendarIconButton {
                objectName: "miniEditorComplete"
                symbol: controller.completeSymbol
                symbolSize: Theme.symbolXl
                helpText: controller.completeToolTip
                Accessible.name: helpText
                onClicked: controller.toggleCompleted()

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: controller.completeSymbol
                        size: Theme.symbolXl
                        color: controller.completeColor
                    }
                }
            }
            TextField {
                id: titleField

                objectName: "miniEditorTitle"
                Layout.fillWidth: true
                text: controller.title
                placeholderText: qsTr("Task title")
                Accessible.name: placeholderText
                font.pixelSize: Theme.calloutSize
                font.weight: Font.Medium
                color: Theme.textColor
                placeholderTextColor: Theme.secondaryTextColor
                background: Item {}

                FocusRing {}
                focus: true
                onTextEdited: controller.editTitle(text)
                onAccepted: controller.commitTitle()
            }
            CalendarIconButton {
                id: priorityButton

                objectName: "miniEditorPriority"
                helpText: controller.priorityToolTip
                Accessible.name: helpText
                onClicked: priorityMenu.popup(priorityButton, 0, priorityButton.height)

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: controller.prioritySymbol
                        size: Theme.symbolMd
                        color: controller.priorityColor
                    }
                }
                StyledMenu {
                    id: priorityMenu

                    Repeater {
                        model: controller.priorityChoices
                        delegate: StyledMenuItem {
                            required property var modelData

                            text: modelData.label
                            checkable: true
                            checked: modelData.isCurrent
                            onTriggered: controller.setPriority(modelData.value)
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            spacing: Theme.spacingMd

            SymbolIcon {
                Layout.preferredWidth: 14
                name: "calendar"
                size: Theme.footnoteSize
                color: Theme.secondaryTextColor
            }
            CalendarIconButton {
                objectName: "miniEditorPreviousDay"
                symbol: "chevron.left"
                symbolSize: Theme.symbolXs
                helpText: qsTr("The day before")
                Accessible.name: helpText
                onClicked: editor.shiftDueDay(-1)
            }
            BodyText {
                objectName: "miniEditorDueDay"
                text: controller.dueDayText
                font.pixelSize: Theme.subheadlineSize
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Due %1").arg(text)
            }
            CalendarIconButton {
                objectName: "miniEditorNextDay"
                symbol: "chevron.right"
                symbolSize: Theme.symbolXs
                helpText: qsTr("The day after")
                Accessible.name: helpText
                onClicked: editor.shiftDueDay(1)
            }
            Item {
                Layout.fillWidth: true
            }
        }
        RowLayout {
            spacing: Theme.spacingMd

            SymbolIcon {
                Layout.preferredWidth: 14
                name: "clock"
                size: Theme.footnoteSize
                color: Theme.secondaryTextColor
            }
            StyledSwitch {
                objectName: "miniEditorTimeSwitch"
                text: qsTr("Time")
                checked: controller.hasTime
                onToggled: controller.setHasTime(checked)
            }
            StyledSpinBox {
                objectName: "miniEditorHour"
                visible: controller.hasTime
                from: 0
                to: 23
                value: controller.dueHour
                Accessible.name: qsTr("Due hour")
                onValueModified: controller.setDueTime(value, controller.dueMinute)
            }
            Label {
                visible: controller.hasTime
                text: ":"
                color: Theme.secondaryTextColor
            }
            StyledSpinBox {
                objectName: "miniEditorMinute"
                visible: controller.hasTime
                from: 0
                to: 59
                stepSize: 5
                value: controller.dueMinute
                textFromValue: (value, locale) => String(value).padStart(2, "0")
                Accessible.name: qsTr("Due minute")
                onValueModified: controller.setDueTime(controller.dueHour, value)
            }
            Item {
                Layout.fillWidth: true
            }
        }
        RowLayout {
            visible: controller.hasList
            spacing: Theme.spacingSm

            SymbolIcon {
                name: controller.listSymbol
                size: Theme.captionSize
                color: controller.listColor
            }
            SecondaryText {
                text: controller.listName
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            CalendarIconButton {
                objectName: "miniEditorTrash"
                helpText: qsTr("Move to Trash")
                Accessible.name: helpText
                onClicked: {
                    controller.moveToTrash();
                    editor.done(true);
                }

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "trash"
                        size: Theme.symbolMd
                        color: Theme.destructiveColor
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                objectName: "miniEditorOpenDetails"
                text: qsTr("Open Details")
                helpText: qsTr("Open in the Tasks section")
                onClicked: {
                    controller.openDetails();
                    editor.done(false);
                }
            }
        }
    }
    AccessibleNotice {
        id: dayNotice

        objectName: "miniEditorDayNotice"
    }
}
