import QtQuick
import QtQuick.Layouts
import QuorvaleWidgets

// Today's focus minutes as a ring against the daily goal, the streak, grove points and sessions.
ColumnLayout {
    id: view

    required property FocusWidgetController controller
    required property WidgetStyle widgetStyle

    spacing: view.widgetStyle.spacingMd

    RowLayout {
        Layout.fillWidth: true
        spacing: view.widgetStyle.spacingSm

        WidgetLeafMark {
            implicitWidth: 14
            implicitHeight: 14
            color: view.controller.accentColor
        }
        Text {
            text: qsTr("Focus")
            font.pixelSize: view.widgetStyle.footnoteSize
            font.weight: Font.DemiBold
            color: view.widgetStyle.textColor
        }
        Item { Layout.fillWidth: true }
        Row {
            objectName: "focusStreak"
            visible: view.controller.streakText !== ""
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
                text: view.controller.streakText
                font.pixelSize: view.widgetStyle.captionSize
                font.weight: Font.DemiBold
                color: view.widgetStyle.orangeColor
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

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
                text: view.controller.minutesToday
                font.pixelSize: view.widgetStyle.pageTitleSize
                font.bold: true
                color: view.widgetStyle.textColor
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.controller.goalText
                font.pixelSize: view.widgetStyle.tinySize
                color: view.widgetStyle.secondaryTextColor
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: view.widgetStyle.spacingLg

        Row {
            spacing: view.widgetStyle.spacingXs
            WidgetSymbol {
                anchors.verticalCenter: parent.verticalCenter
                widgetStyle: view.widgetStyle
                name: "leaf.fill"
                font.pixelSize: view.widgetStyle.captionSize
                color: view.controller.accentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: view.controller.grovePoints
                font.pixelSize: view.widgetStyle.captionSize
                font.weight: Font.Medium
                color: view.controller.accentColor
            }
        }
        Item { Layout.fillWidth: true }
        Text {
            text: view.controller.sessionsText
            font.pixelSize: view.widgetStyle.captionSize
            color: view.widgetStyle.secondaryTextColor
        }
    }
}
