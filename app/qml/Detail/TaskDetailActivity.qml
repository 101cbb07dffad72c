import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// What happened to this task, newest first, behind a header that opens and closes the list.
ColumnLayout {
    id: section

    readonly property TaskHistoryController history: TaskDetail.history

    spacing: Theme.spacingMd

    AbstractButton {
        id: historyHeader

        objectName: "historyHeader"
        Layout.fillWidth: true
        Accessible.name: section.history.toggleAccessibleName
        PlainToolTip {
            visible: historyHeader.hovered
            text: section.history.toggleText
        }
        hoverEnabled: true
        onClicked: section.history.expanded = !section.history.expanded
        FocusRing {}
        background: null
        contentItem: RowLayout {
            spacing: Theme.spacingSm

            SymbolIcon {
                name: "chevron.right"
                size: Theme.tinySize
                font.bold: true
                color: Theme.secondaryTextColor
                rotation: section.history.expanded ? 90 : 0
                Behavior on rotation {
                    enabled: Theme.animationsEnabled
                    NumberAnimation { duration: Theme.quickDuration; easing.type: Easing.InOutQuad }
                }
            }
            SectionTitle {
                text: qsTr("Activity")
            }
            SecondaryText {
                visible: section.history.count > 0
                text: section.history.count
                Accessible.name: text
                color: Theme.tertiaryTextColor
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
    SecondaryText {
        visible: section.history.expanded && section.history.count === 0
        Layout.leftMargin: Theme.spacing3xl
        text: qsTr("No activity recorded yet.")
        Accessible.name: text
        color: Theme.tertiaryTextColor
    }
    // The rows stand in a positioner: a layout would keep freed rows until its next pass.
    Column {
        id: historyRows

        visible: section.history.expanded
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingXs
        spacing: Theme.spacingMd

        Repeater {
            model: section.history.expanded ? section.history.entries : null

            RowLayout {
                id: entry

                required property string label
                required property string icon
                required property color iconColor
                required property bool hasAuthor
                required property string authorName
                required property string authorInitials
                required property var authorColor
                required property string relativeTime
                required property string timeTooltip
                width: historyRows.width
                spacing: Theme.spacingMd

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: Theme.frameCheck
                    Layout.preferredHeight: Theme.frameCheck
                    name: entry.icon
                    size: Theme.footnoteSize
                    color: entry.iconColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    BodyText {
                        Layout.fillWidth: true
                        text: entry.label
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: Theme.subheadlineSize
                    }
                    RowLayout {
                        spacing: Theme.spacingXs

                        AvatarDot {
                            visible: entry.hasAuthor
                            size: 13
                            initials: entry.authorInitials
                            known: entry.hasAuthor
            personColor: entry.hasAuthor ? entry.authorColor : Theme.secondaryTextColor
                            PlainToolTip {
                                visible: authorHover.hovered
                                text: entry.authorName
                            }
                            HoverHandler {
                                id: authorHover
                            }
                        }
                        CaptionText {
                            text: entry.relativeTime
                            Accessible.name: text
                            color: Theme.tertiaryTextColor
                            PlainToolTip {
                                visible: timeHover.hovered
                                text: entry.timeTooltip
                            }
                            HoverHandler {
                                id: timeHover
                            }
                        }
                    }
                }
            }
        }
    }
}
