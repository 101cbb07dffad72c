import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// "History": the days of the habit's latest check-ins, newest first.
HabitCardBackground {
    id: history

    property color habitColor
    property HabitDetailController details
    readonly property var rows: details ? details.historyRows : []

    implicitHeight: layout.implicitHeight + Theme.spacing4xl * 2

    ColumnLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: Theme.spacing4xl
        spacing: Theme.spacingXl

        RowLayout {
            Layout.fillWidth: true

            TitleText {
                text: qsTr("History")
            Accessible.role: Accessible.Heading
            Accessible.name: text
            }
            Item {
                Layout.fillWidth: true
            }
            SecondaryText {
                text: history.details ? history.details.historyCaption : ""
            Accessible.name: text
            }
        }
        RowLayout {
            Layout.topMargin: Theme.spacingSm
            Layout.bottomMargin: Theme.spacingSm
            spacing: Theme.spacingMd
            visible: history.rows.length === 0

            SymbolIcon {
                name: "sparkles"
                size: Theme.calloutSize
                color: Theme.secondaryTextColor
                opacity: 0.7
            }
            // A note of the page, heard in it, not with each coming in.
            SecondaryText {
                Layout.fillWidth: true
                text: qsTr("No check-ins yet. Check in today to start your streak.")
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
                Accessible.role: Accessible.Paragraph
                Accessible.name: text
            }
        }
        // The rows stand in a positioner: a layout would keep freed rows until its next pass.
        Column {
            id: historyRows

            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: history.rows

                ColumnLayout {
                    required property var modelData
                    required property int index

                    width: historyRows.width
                    spacing: 0

                    RowLayout {
                        id: historyRow

                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spacingMd
                        Layout.bottomMargin: Theme.spacingMd
                        spacing: Theme.spacingXl
                        Accessible.role: Accessible.Paragraph
                        Accessible.name: modelData.accessibilityLabel

                        Rectangle {
                            id: dayMark

                            implicitWidth: 25
                            implicitHeight: 25
                            radius: width / 2
                            color: Theme.withAlpha(history.habitColor, modelData.complete ? Theme.badgeOpacity : Theme.deepHoverOpacity)

                            SymbolIcon {
                                anchors.centerIn: parent
                                name: modelData.complete ? "checkmark" : "circle.dotted"
                                size: Theme.symbolSm
                                color: history.habitColor
                                opacity: modelData.complete ? 1 : 0.6
                            }
                        }
                        BodyText {
                            text: modelData.dayLabel
                            font.weight: Font.Medium
                        }
                        Rectangle {
                            visible: modelData.badge !== ""
                            implicitWidth: badgeText.implicitWidth + Theme.spacingSm * 2
                            implicitHeight: badgeText.implicitHeight + Theme.spacingXs
                            radius: height / 2
                            color: Theme.withAlpha(history.habitColor, Theme.pillOpacity)

                            Label {
                                id: badgeText

                                anchors.centerIn: parent
                                text: modelData.badge
                                font.pixelSize: Theme.footnoteSize
                                font.weight: Font.DemiBold
                                color: history.habitColor
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        Label {
                            text: modelData.status
                            font.pixelSize: Theme.footnoteSize
                            font.weight: Font.Medium
                            color: modelData.complete ? history.habitColor : Theme.secondaryTextColor
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.leftMargin: dayMark.width + historyRow.spacing
                        implicitHeight: 1
                        visible: index < history.rows.length - 1
                        color: Theme.separatorColor
                    }
                }
            }
        }
    }
}
