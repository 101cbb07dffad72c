import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The fixed head row: completion, the date button with its popover, the assignee and sharing
// marks, pin, priority, the "More" menu and close.
Item {
    id: header

    readonly property QtObject task: TaskDetail.task
    // The date moves to a row of its own when it would not fit beside the buttons.
    readonly property bool wraps: checkboxCell.implicitWidth + dateButton.implicitWidth + minimumGap
                                  + actions.implicitWidth + 3 * row.columnSpacing > row.width
    readonly property int minimumGap: Theme.spacingXs

    implicitHeight: row.implicitHeight

    GridLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing3xl
        anchors.rightMargin: Theme.spacing3xl
        columnSpacing: Theme.spacingLg
        rowSpacing: 0

        Item {
            id: checkboxCell

            Layout.row: 0
            Layout.column: 0
            Layout.topMargin: Theme.spacingXl
            Layout.bottomMargin: Theme.spacingXl
            implicitWidth: checkbox.implicitWidth
            implicitHeight: checkbox.implicitHeight

            TaskCheckCircle {
                id: checkbox

                objectName: "headerCheckbox"
                size: 20
                isCompleted: header.task ? header.task.isCompleted : false
                priority: header.task ? header.task.priority : 0
                wontDo: header.task ? header.task.wontDo : false
                blocked: TaskDetail.completion.isBlocked
                help: TaskDetail.completion.checkboxHelp(checkbox.isCompleted, checkbox.wontDo, checkbox.blocked)
                accessibleName: TaskDetail.completion.checkboxAccessibleName(header.task, checkbox.blocked)
                wontDoSymbol: "minus"
                fillsWithPriority: true
                marksHover: true
                shakes: TaskDetail.completion.shakes
                onClicked: TaskDetail.completion.toggleCompletedFromHeader()
            }
        }

        AbstractButton {
            id: dateButton

            objectName: "dateButton"
            // Shrinks, eliding its text, only when even a row of its own is too narrow; never grows
            // past what it shows.
            Layout.row: header.wraps ? 1 : 0
            Layout.column: header.wraps ? 0 : 1
            Layout.columnSpan: header.wraps ? 3 : 1
            Layout.bottomMargin: header.wraps ? Theme.spacingLg : 0
            Layout.fillWidth: true
            Layout.minimumWidth: 40
            Layout.maximumWidth: implicitWidth
            hoverEnabled: true
            readonly property bool dated: header.task && header.task.dueDate !== undefined
            // High priority's shade is the overdue one: red, or the colour-blind palette's orange.
            readonly property color summaryColor: !dated ? Theme.secondaryTextColor
                                                         : (TaskDetail.dateSummary.overdue ? Theme.priorityColors[3]
                                                                                           : Theme.accentColor)
            Accessible.name: TaskDetail.dateSummary.buttonName
            PlainToolTip {
                visible: dateButton.hovered
                text: qsTr("Date & reminders")
            }
            leftPadding: Theme.spacingMd
            rightPadding: Theme.spacingMd
            topPadding: Theme.spacingXs
            bottomPadding: Theme.spacingXs
            onClicked: {
                TaskDetail.dates.open()
                datePopover.open()
            }
            FocusRing {}

            background: Rectangle {
                radius: Theme.radiusMd
                color: dateButton.dated ? Theme.withAlpha(dateButton.summaryColor, Theme.restingTintOpacity) : "transparent"
            }
            contentItem: RowLayout {
                spacing: Theme.spacingXs

                SymbolIcon {
                    name: dateButton.dated ? "calendar" : "calendar.badge.plus"
                    size: Theme.subheadlineSize
                    color: dateButton.summaryColor
                }
                Text {
                    Layout.fillWidth: true
                    text: TaskDetail.dateSummary.summaryText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySize
                    color: dateButton.summaryColor
                    elide: Text.ElideRight
                }
                SymbolIcon {
                    visible: TaskDetail.dateSummary.startTooltip.length > 0
                    name: "play.circle"
                    size: Theme.captionSize
                    color: dateButton.summaryColor
                }
                SymbolIcon {
                    visible: header.task !== null && header.task.recurrenceData !== undefined
                    name: "repeat"
                    size: Theme.captionSize
                    color: dateButton.summaryColor
                }
                SymbolIcon {
                    visible: TaskDetail.dateSummary.durationTooltip.length > 0
                    name: "hourglass"
                    size: Theme.captionSize
                    color: dateButton.summaryColor
                }
                SymbolIcon {
                    visible: header.task !== null && header.task.reminderOffsets.length > 0
                    name: "bell.fill"
                    size: Theme.captionSize
                    color: dateButton.summaryColor
                }
            }

            Popup {
                id: datePopover

                objectName: "datePopover"
                // Centred under the button, which keeps it inside the window at the column's edge.
                x: (dateButton.width - width) / 2
                y: dateButton.height + 4
                padding: 0
                margins: Theme.spacingMd
                focus: true
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                // A dialog to a reader, whose keys start on its first control: on the popup itself
                // they were on no node a reader knows, so it stayed on the button and said nothing
                // as Escape came back to it.
                AccessibleSheet.name: qsTr("Date & reminders")
                onOpened: Commands.giveKeysToFirstControlIn(contentItem)
                background: Rectangle {
                    color: Theme.raisedColor
                    radius: Theme.radiusXl
                    border.color: Theme.separatorColor
                }
                // Scrolls when the window is too short for all of it: the margins keep it inside.
                contentItem: ScrollView {
                    clip: true

                    // Made when opened: a closed popover costs the panel nothing.
                    Loader {
                        active: datePopover.visible
                        sourceComponent: TaskDetailDatePopover {
                            dates: TaskDetail.dates
                            onDismissRequested: datePopover.close()
                        }
                    }
                }
            }
        }

        Item {
            Layout.row: 0
            Layout.column: header.wraps ? 1 : 2
            Layout.fillWidth: true
            Layout.minimumWidth: header.minimumGap
        }

        RowLayout {
            id: actions

            Layout.row: 0
            Layout.column: header.wraps ? 2 : 3
            spacing: Theme.spacingLg

            AvatarDot {
                visible: header.task !== null && header.task.assigneeID !== undefined
                size: 18
                initials: TaskDetail.sharing.assigneeInitials
                personColor: TaskDetail.sharing.assigneeColor
                PlainToolTip {
                    visible: avatarHover.hovered
                    text: TaskDetail.sharing.assigneeTooltip
                }
                HoverHandler {
                    id: avatarHover
                }
            }

            SymbolIcon {
                visible: TaskDetail.sharing.showsSharingMark
                name: "person.2"
                size: Theme.symbolSm
                font.weight: Font.Medium
                color: Theme.secondaryTextColor
                PlainToolTip {
                    visible: shareHover.hovered
                    text: TaskDetail.sharing.sharingTooltip
                }
                HoverHandler {
                    id: shareHover
                }
            }

            IconButton {
                readonly property bool pinned: header.task !== null && header.task.isPinned
                symbol: pinned ? "pin.fill" : "pin"
                symbolColor: pinned ? Theme.accentColor : Theme.secondaryTextColor
                tooltip: TaskDetail.actions.pinTooltip
                Accessible.name: TaskDetail.actions.pinAccessibleName
                onClicked: TaskDetail.actions.togglePin()
            }

            IconButton {
                id: priorityButton

                readonly property int level: header.task ? header.task.priority : 0
                symbol: level >= 1 ? "flag.fill" : "flag"
                symbolSize: Theme.symbolMd
                symbolColor: Theme.priorityColor(level)
                tooltip: qsTr("Priority: %1").arg(TaskDetail.actions.priorityName)
                onClicked: priorityMenu.popup(priorityButton, 0, priorityButton.height)

                MenuLoader {
                    id: priorityMenu

                    sourceComponent: StyledMenu {
                        Repeater {
                            model: TaskDetail.actions.priorityChoices

                            SymbolMenuItem {
                                required property var modelData
                                text: modelData.label
                                symbol: modelData.symbol
                                onTriggered: TaskDetail.actions.setPriority(modelData.value)
                            }
                        }
                    }
                }
            }

            TaskDetailOverflowMenu {}

            IconButton {
                symbol: "xmark"
                tooltip: qsTr("Close")
                Accessible.name: qsTr("Close detail panel")
                onClicked: TaskDetail.close()
            }
        }
    }
}
