import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One timed item of the agenda: its start time, a colour bar and what it is. A task's row has a
// check button and opens the task's editor; an event's opens its popover; a busy block's keeps
// its details private and opens nothing.
Item {
    id: row

    required property QtObject item
    required property string timeLabel
    required property int timeColumnWidth
    // The day it is listed under.
    required property string section
    required property CalendarAgendaController agenda
    required property ExternalEventPopoverController eventPopoverController
    // The row holds the list's keyboard cursor.
    property bool current
    readonly property int kind: agenda.kindOf(item)
    readonly property bool isTask: kind === CalendarAgendaController.Task
    readonly property bool isEvent: kind === CalendarAgendaController.Event
    readonly property color tint: isTask ? taskLook.color : isEvent ? eventLook.displayColor
                                                                    : Theme.tertiaryTextColor

    signal editRequested(QtObject task)

    // What a click does: the task's editor, the event's popover, nothing for a busy block.
    function activate() {
        if (isTask)
            row.editRequested(item);
        else if (isEvent) {
            eventPopoverController.event = item;
            popover.built().open();
        }
    }

    objectName: "agendaTimedRow"
    implicitHeight: line.implicitHeight + Theme.spacingLg
    Accessible.role: Accessible.ListItem
    Accessible.name: agenda.spokenNameOf(item)
    // Read again after each rebuild, which follows every edit of what the row shows.
    Accessible.description: {
        agenda.revision;
        return agenda.spokenDescriptionOf(item, section);
    }
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.focusable: true
    Accessible.focused: current
    AccessibleFocus.current: current
    Accessible.onPressAction: activate()

    CalendarTaskLook {
        id: taskLook

        task: row.isTask ? row.item : null
    }
    ExternalEventChipController {
        id: eventLook

        event: row.isEvent ? row.item : null
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingMd
        anchors.rightMargin: Theme.spacingMd
        // Rounded only while shown, as a hidden rounded rectangle costs the software renderer a
        // painter, and the agenda is built ahead of its showing.
        radius: visible ? Theme.radiusMd : 0
        color: pointer.containsMouse && (row.isTask || row.isEvent) ? Theme.faintWash : "transparent"

        FocusRing {
            shown: row.current
            spacing: 0
        }
    }
    MouseArea {
        id: pointer

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: row.isTask || row.isEvent ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: row.activate()
    }

    RowLayout {
        id: line

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.spacingXl
        anchors.rightMargin: Theme.spacingXl
        anchors.topMargin: Theme.spacingXs
        spacing: Theme.spacingLg

        SecondaryText {
            objectName: "agendaTime"
            Layout.preferredWidth: row.timeColumnWidth
            Layout.alignment: Qt.AlignTop
            topPadding: 1
            horizontalAlignment: Text.AlignRight
            text: row.timeLabel
            font.weight: Font.Medium
        }
        Rectangle {
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            radius: visible ? width / 2 : 0
            color: row.tint
        }
        // Only the row's own kind is built: the agenda lists mostly one kind at a time.
        Loader {
            Layout.fillWidth: true
            sourceComponent: row.isTask ? taskLine : row.isEvent ? eventLine : busyLine
        }
    }
    // A task: its check button, title and list, who took it and the sharing mark.
    Component {
        id: taskLine

        RowLayout {
            spacing: Theme.spacingMd

            TaskCheckCircle {
                id: check

                objectName: "agendaCheck"
                readonly property bool done: row.isTask && row.item.isCompleted

                size: 16
                isCompleted: done
                fillsWithAccent: true
                priority: row.isTask ? row.item.priority : 0
                wontDo: row.isTask && row.item.wontDo
                help: taskLook.completionHelp
                accessibleName: taskLook.checkboxName
                onClicked: {
                    if (!Tasks.rows.toggleCompleted(row.item))
                        shake();
                }
            }
            // Who took the task and the sharing mark follow the title, not the row's far end.
            ColumnLayout {
                Layout.fillWidth: false
                Layout.maximumWidth: line.width - 120
                spacing: 1

                // The row's name and description say its texts: a reader coming into the
                // agenda read each line of three words or more as a text of the page.
                Label {
                    objectName: "rowTitle"
                    Layout.fillWidth: true
                    text: taskLook.titleText
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                    font.strikeout: check.done
                    color: check.done ? Theme.secondaryTextColor : Theme.textColor
                }
                Label {
                    visible: text.length > 0
                    text: taskLook.listName
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    elide: Text.ElideRight
                    font.pixelSize: Theme.captionSize
                    color: Theme.tertiaryTextColor
                }
            }
            AvatarDot {
                visible: taskLook.hasAssignee
                size: 13
                initials: taskLook.assigneeInitials
                personColor: taskLook.assigneeColor
            }
            SymbolIcon {
                visible: taskLook.showsSharedMark
                name: "person.2"
                size: Theme.tinySize
                color: Theme.secondaryTextColor
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
    // An event: its provider, title, calendar and place.
    Component {
        id: eventLine

        RowLayout {
            spacing: Theme.spacingMd

            SymbolIcon {
                Layout.preferredWidth: 14
                name: eventLook.providerSymbol
                size: Theme.footnoteSize
                color: row.tint
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                BodyText {
                    Layout.fillWidth: true
                    text: eventLook.titleText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                }
                Label {
                    Layout.fillWidth: true
                    text: row.agenda.eventDetailLine(row.item)
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.captionSize
                    color: Theme.tertiaryTextColor
                }
            }
        }
    }
    // A partner's busy time, without details.
    Component {
        id: busyLine

        RowLayout {
            spacing: Theme.spacingMd
            Accessible.name: qsTr("Busy, details private")

            SymbolIcon {
                Layout.preferredWidth: 14
                name: "eye.slash"
                size: Theme.footnoteSize
                color: Theme.secondaryTextColor
            }
            SecondaryText {
                Layout.fillWidth: true
                text: qsTr("Busy")
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.Medium
            }
        }
    }
    PlainToolTip {
        visible: pointer.containsMouse && !row.isTask && !row.isEvent
        text: qsTr("Busy. The person you share with blocked this time without sharing why")
    }
    // Built on the first click of an event's row.
    DeferredLoader {
        id: popover

        sourceComponent: ExternalEventPopover {
            objectName: "agendaPopover"
            controller: row.eventPopoverController
            y: row.height + 2
        }
    }
}
