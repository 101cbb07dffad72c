import QtQuick
import QtQuick.Layouts
import QuorvaleWidgets

// Today's habits: a ring of how many are complete when small, a row per habit when medium.
Item {
    id: view

    required property HabitsWidgetController controller
    required property WidgetStyle widgetStyle

    component Header: RowLayout {
        property bool medium: false
        Layout.fillWidth: true
        spacing: view.widgetStyle.spacingSm

        WidgetLeafMark {
            implicitWidth: medium ? 15 : 14
            implicitHeight: medium ? 15 : 14
            color: view.controller.accentColor
        }
        Text {
            text: qsTr("Habits")
            font.pixelSize: medium ? view.widgetStyle.bodySize : view.widgetStyle.footnoteSize
            font.weight: Font.DemiBold
            color: view.widgetStyle.textColor
        }
        Item { Layout.fillWidth: true }
        Text {
            visible: medium
            text: view.controller.doneHeaderText
            font.pixelSize: view.widgetStyle.captionSize
            color: view.widgetStyle.secondaryTextColor
        }
    }

    component EmptyNote: Text {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !view.controller.hasHabits
        color: view.widgetStyle.secondaryTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    ColumnLayout {
        objectName: "habitsSmallLayout"
        anchors.fill: parent
        visible: !view.controller.medium
        spacing: view.widgetStyle.spacingMd

        Header {}
        EmptyNote {
            text: qsTr("No habits today")
            font.pixelSize: view.widgetStyle.captionSize
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: view.widgetStyle.spacingSm
            Layout.rightMargin: view.widgetStyle.spacingSm
            visible: view.controller.hasHabits

            WidgetRing {
                anchors.fill: parent
                progress: view.controller.progress
                color: view.controller.accentColor
                lineWidth: 9
            }
            Column {
                anchors.centerIn: parent
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.controller.doneText
                    font.pixelSize: view.widgetStyle.title2Size
                    font.bold: true
                    color: view.widgetStyle.textColor
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("done")
                    font.pixelSize: view.widgetStyle.captionSize
                    color: view.widgetStyle.secondaryTextColor
                }
            }
        }
    }

    ColumnLayout {
        objectName: "habitsMediumLayout"
        anchors.fill: parent
        visible: view.controller.medium
        spacing: view.widgetStyle.spacingMd

        Header { medium: true }
        EmptyNote {
            text: qsTr("No habits scheduled today")
            font.pixelSize: view.widgetStyle.footnoteSize
        }
        // The rows stand in a positioner, not in the layout: Qt 6.4's layouts keep the rows a
        // Repeater gave up until their next polish, and a window resize before it reads freed rows.
        Column {
            id: habitRows
            Layout.fillWidth: true
            visible: view.controller.hasHabits
            spacing: view.widgetStyle.spacingMd

            Repeater {
                model: view.controller.medium ? view.controller.rows : []
                delegate: RowLayout {
                    required property var modelData
                    width: habitRows.width
                    spacing: view.widgetStyle.spacingMd

                    Item {
                        implicitWidth: 22
                        implicitHeight: 22
                        WidgetRing {
                            anchors.fill: parent
                            progress: modelData.progress
                            color: modelData.color
                            lineWidth: 3.5
                        }
                        WidgetSymbol {
                            anchors.centerIn: parent
                            widgetStyle: view.widgetStyle
                            name: modelData.symbol
                            font.pixelSize: view.widgetStyle.tinySize
                            font.bold: true
                            color: modelData.color
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 1
                        WidgetText {
                            width: parent.width
                            text: modelData.name
                            font.pixelSize: view.widgetStyle.captionSize
                            font.weight: Font.Medium
                            color: view.widgetStyle.textColor
                        }
                        Text {
                            visible: modelData.countText !== ""
                            text: modelData.countText
                            font.pixelSize: view.widgetStyle.tinySize
                            color: view.widgetStyle.secondaryTextColor
                        }
                    }
                    Row {
                        Layout.leftMargin: view.widgetStyle.spacing2xs
                        visible: modelData.streakText !== ""
                        spacing: view.widgetStyle.spacing2xs
                        WidgetSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            widgetStyle: view.widgetStyle
                            name: "flame.fill"
                            font.pixelSize: view.widgetStyle.tinySize
                            color: view.widgetStyle.orangeColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.streakText
                            font.pixelSize: view.widgetStyle.captionSize
                            font.weight: Font.DemiBold
                            color: view.widgetStyle.orangeColor
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
            visible: view.controller.hasHabits
        }
    }
}
