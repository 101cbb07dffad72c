import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A day's header over its timeline column: weekday, the day's number in a circle (filled on
// today) and the day's planned load. A click opens the day.
AbstractButton {
    id: header

    required property CalendarDayController controller

    implicitHeight: content.implicitHeight + 10
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: controller.dateText
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: header.picked()

    signal picked

    background: Rectangle {
        color: header.hovered ? Qt.alpha(Theme.textColor, 0.04) : "transparent"
    }
    contentItem: Item {
        CalendarPinchAnchor {
            anchors.fill: parent
            date: header.controller.day
        }
        ColumnLayout {
            id: content

            anchors.centerIn: parent
            spacing: 1

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 5

                Label {
                    text: header.controller.weekdayName
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                    color: header.controller.isToday ? Theme.accentColor : Theme.secondaryTextColor
                }
                Rectangle {
                    implicitWidth: 22
                    implicitHeight: 22
                    radius: 11
                    color: header.controller.isToday ? Theme.accentColor : "transparent"

                    Label {
                        anchors.centerIn: parent
                        text: header.controller.dayNumber
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                        color: header.controller.isToday ? Theme.onAccentColor : Theme.textColor
                    }
                }
            }
            SecondaryText {
                Layout.alignment: Qt.AlignHCenter
                text: header.controller.loadLabel
                font.pixelSize: Theme.tinySize
                opacity: 0.8
            }
        }
    }
    FocusRing {
        spacing: -2
    }
    PlainToolTip {
        visible: header.hovered
        delay: 600
        text: header.controller.dateText
    }
}
