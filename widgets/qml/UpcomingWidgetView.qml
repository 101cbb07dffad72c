import QtQuick
import QtQuick.Layouts
import QuorvaleWidgets

// The coming days that have tasks, each under its own heading with its first tasks.
ColumnLayout {
    id: view

    required property UpcomingWidgetController controller
    required property WidgetStyle widgetStyle

    spacing: view.widgetStyle.spacingMd

    RowLayout {
        Layout.fillWidth: true
        spacing: view.widgetStyle.spacingSm

        WidgetLeafMark {
            implicitWidth: 15
            implicitHeight: 15
            color: view.controller.accentColor
        }
        Text {
            text: qsTr("Upcoming")
            font.pixelSize: view.widgetStyle.bodySize
            font.weight: Font.DemiBold
            color: view.widgetStyle.textColor
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "upcomingTotal"
            text: view.controller.totalText
            font.pixelSize: view.widgetStyle.captionSize
            color: view.widgetStyle.secondaryTextColor
        }
    }

    Text {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !view.controller.hasDays
        text: qsTr("Nothing scheduled this week")
        font.pixelSize: view.widgetStyle.footnoteSize
        color: view.widgetStyle.secondaryTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The days stand in a positioner, not in the layout: Qt 6.4's layouts keep the rows a Repeater
    // gave up until their next polish, and a window resize before it reads freed rows.
    Column {
        id: dayList

        // The height below the heading, which the days fill as far as they fit whole.
        readonly property real room: view.height - y

        Layout.fillWidth: true
        visible: view.controller.hasDays
        spacing: view.widgetStyle.spacingMd

        Repeater {
            model: view.controller.days
            // A day that would run past the widget's edge stays out rather than show cut in half;
            // the heading's count still counts its tasks.
            delegate: Column {
                id: dayGroup
                required property var modelData
                width: dayList.width
                visible: y + implicitHeight <= dayList.room
                spacing: view.widgetStyle.spacingXs

                // The day's "+N more" ends its heading's rule rather than taking a line of its
                // own, so that a Medium widget holds two days whole.
                RowLayout {
                    width: dayGroup.width
                    spacing: view.widgetStyle.spacingSm
                    WidgetText {
                        text: dayGroup.modelData.label
                        font.pixelSize: view.widgetStyle.captionSize
                        font.weight: Font.DemiBold
                        color: view.controller.accentColor
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: view.controller.accentColor
                        opacity: 0.2
                    }
                    Text {
                        objectName: "upcomingMoreText"
                        visible: dayGroup.modelData.moreText !== ""
                        text: dayGroup.modelData.moreText
                        font.pixelSize: view.widgetStyle.tinySize
                        color: view.widgetStyle.secondaryTextColor
                    }
                }
                Repeater {
                    model: dayGroup.modelData.items
                    delegate: RowLayout {
                        required property var modelData
                        width: dayGroup.width
                        spacing: view.widgetStyle.spacingSm

                        WidgetDot {
                            size: 7
                            color: modelData.hasListColor ? modelData.dotColor : view.widgetStyle.secondaryTextColor
                        }
                        WidgetText {
                            Layout.fillWidth: true
                            text: modelData.title
                            font.pixelSize: view.widgetStyle.captionSize
                            color: view.widgetStyle.textColor
                        }
                        WidgetText {
                            Layout.leftMargin: view.widgetStyle.spacing2xs
                            visible: modelData.timeLabel !== ""
                            text: modelData.timeLabel
                            font.pixelSize: view.widgetStyle.captionSize
                            color: view.widgetStyle.secondaryTextColor
                        }
                    }
                }
            }
        }
    }

    Item {
        Layout.fillHeight: true
        visible: view.controller.hasDays
    }
}
