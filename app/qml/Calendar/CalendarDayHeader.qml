import QtQuick
import QtQuick.Controls
import Quorvale

// A day's header over its timeline column: weekday, the day's number in a circle (filled on
// today) and the day's planned load. A click opens the day.
AbstractButton {
    id: header

    required property CalendarDayController controller

    implicitHeight: content.implicitHeight + Theme.spacingLg
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: controller.dateText
    onClicked: header.picked()

    signal picked

    background: Rectangle {
        color: header.hovered ? Theme.faintWash : "transparent"
    }
    contentItem: Item {
        CalendarPinchAnchor {
            anchors.fill: parent
            date: header.controller.day
        }
        Column {
            id: content

            anchors.centerIn: parent
            spacing: 1

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingXs

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.controller.weekdayName
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                    color: header.controller.isToday ? Theme.accentColor : Theme.secondaryTextColor
                }
                // Round the number at any text size.
                Rectangle {
                    objectName: header.controller.isToday ? "todayMark" : ""
                    width: Math.max(22, Math.ceil(dayNumber.implicitWidth) + 8, Math.ceil(dayNumber.implicitHeight) + 2)
                    height: width
                    radius: width / 2
                    color: header.controller.isToday ? Theme.accentColor : "transparent"

                    Text {
                        id: dayNumber

                        anchors.centerIn: parent
                        text: header.controller.dayNumber
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                        color: header.controller.isToday ? Theme.onAccentColor : Theme.textColor
                    }
                }
            }
            SecondaryText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: header.controller.loadLabel
                font.pixelSize: Theme.tinySize
                opacity: 0.8
            }
        }
    }
    FocusRing {
        spacing: -Theme.spacing2xs
    }
    PlainToolTip {
        visible: header.hovered
        text: header.controller.dateText
    }
}
