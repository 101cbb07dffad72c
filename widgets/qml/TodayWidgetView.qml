import QtQuick
import QtQuick.Layouts
import QuorvaleWidgets

// Today's counts and first tasks: a header over three rows when small, the counts beside five rows
// when medium.
Item {
    id: view

    required property TodayWidgetController controller
    required property WidgetStyle widgetStyle

    // The rows stand in a positioner, not in the layout: Qt 6.4's layouts keep the rows a
    // Repeater gave up until their next polish, and a window resize before it reads freed rows.
    component TaskRows: Column {
        id: taskRows
        property alias rows: repeater.model
        Repeater {
            id: repeater
            delegate: TaskRow {
                width: taskRows.width
            }
        }
        Text {
            objectName: "todayMoreText"
            visible: view.controller.moreText !== ""
            text: view.controller.moreText
            font.pixelSize: view.widgetStyle.tinySize
            color: view.widgetStyle.secondaryTextColor
        }
    }

    component TaskRow: RowLayout {
        required property var modelData
        spacing: view.widgetStyle.spacingSm

        Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: width / 2
            color: "transparent"
            border.width: 1.6
            border.color: modelData.hasPriorityColor ? modelData.priorityColor : view.widgetStyle.secondaryTextColor
            opacity: modelData.hasPriorityColor ? 1 : 0.5
        }
        WidgetText {
            Layout.fillWidth: true
            text: modelData.title
            font.pixelSize: view.widgetStyle.captionSize
            color: modelData.overdue ? view.widgetStyle.redColor : view.widgetStyle.textColor
        }
        WidgetText {
            Layout.leftMargin: view.widgetStyle.spacing2xs
            visible: modelData.timeLabel !== ""
            text: modelData.timeLabel
            font.pixelSize: view.widgetStyle.captionSize
            color: modelData.overdue ? view.widgetStyle.redColor : view.widgetStyle.secondaryTextColor
        }
    }

    component EmptyState: Column {
        spacing: view.widgetStyle.spacing2xs
        Text {
            text: qsTr("All clear")
            font.pixelSize: view.widgetStyle.footnoteSize
            font.weight: Font.Medium
            color: view.widgetStyle.textColor
        }
        Text {
            text: qsTr("Nothing due today")
            font.pixelSize: view.widgetStyle.captionSize
            color: view.widgetStyle.secondaryTextColor
        }
    }

    component Metric: RowLayout {
        property alias value: number.text
        property alias label: caption.text
        property alias color: number.color
        spacing: view.widgetStyle.spacingXs

        Text {
            id: number
            Layout.alignment: Qt.AlignBaseline
            font.pixelSize: view.widgetStyle.title2Size
            font.bold: true
        }
        Text {
            id: caption
            Layout.alignment: Qt.AlignBaseline
            font.pixelSize: view.widgetStyle.captionSize
            color: view.widgetStyle.secondaryTextColor
        }
    }

    ColumnLayout {
        objectName: "todaySmallLayout"
        anchors.fill: parent
        visible: !view.controller.medium
        spacing: view.widgetStyle.spacingSm

        Item {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight

            RowLayout {
                id: header
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: view.widgetStyle.spacingSm

                WidgetLeafMark {
                    implicitWidth: 15
                    implicitHeight: 15
                    color: view.controller.accentColor
                }
                Text {
                    text: qsTr("Today")
                    font.pixelSize: view.widgetStyle.footnoteSize
                    font.weight: Font.DemiBold
                    color: view.widgetStyle.textColor
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: view.controller.todayCount
                    font.pixelSize: view.widgetStyle.headlineSize
                    font.bold: true
                    color: view.controller.accentColor
                }
            }
            Text {
                objectName: "lateNote"
                anchors.right: parent.right
                y: parent.height - height + 12
                visible: view.controller.lateNote !== ""
                text: view.controller.lateNote
                font.pixelSize: view.widgetStyle.tinySize
                font.weight: Font.DemiBold
                color: view.widgetStyle.redColor
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.widgetStyle.separatorColor
            opacity: 0.4
        }
        TaskRows {
            Layout.fillWidth: true
            visible: view.controller.hasTasks
            spacing: view.widgetStyle.spacingXs
            rows: view.controller.medium ? [] : view.controller.rows
        }
        EmptyState { visible: !view.controller.hasTasks }
        Item { Layout.fillHeight: true }
    }

    RowLayout {
        objectName: "todayMediumLayout"
        anchors.fill: parent
        visible: view.controller.medium
        spacing: view.widgetStyle.spacing2xl

        ColumnLayout {
            Layout.preferredWidth: 92
            Layout.maximumWidth: 92
            Layout.fillHeight: true
            spacing: view.widgetStyle.spacingLg

            RowLayout {
                spacing: view.widgetStyle.spacingSm
                WidgetLeafMark {
                    implicitWidth: 16
                    implicitHeight: 16
                    color: view.controller.accentColor
                }
                Text {
                    text: qsTr("Today")
                    font.pixelSize: view.widgetStyle.bodySize
                    font.weight: Font.DemiBold
                    color: view.widgetStyle.textColor
                }
            }
            Metric {
                value: view.controller.todayCount
                label: qsTr("Due")
                color: view.controller.accentColor
            }
            Metric {
                value: view.controller.overdueCount
                label: qsTr("Overdue")
                color: view.controller.overdueHighlighted ? view.widgetStyle.redColor : view.widgetStyle.secondaryTextColor
            }
            Metric {
                value: view.controller.completedTodayCount
                label: qsTr("Done")
                color: view.widgetStyle.greenColor
            }
            Item { Layout.fillHeight: true }
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: view.widgetStyle.separatorColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: view.widgetStyle.spacingSm

            TaskRows {
                Layout.fillWidth: true
                visible: view.controller.hasTasks
                spacing: view.widgetStyle.spacingSm
                rows: view.controller.medium ? view.controller.rows : []
            }
            EmptyState { visible: !view.controller.hasTasks }
            Item { Layout.fillHeight: true }
        }
    }
}
