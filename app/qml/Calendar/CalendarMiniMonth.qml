import QtQuick
import QtQuick.Controls
import Quorvale

// One small month of the year view: its name over six weeks of day numbers, today circled and a
// dot under each day with a task or an event. A click opens the month.
AbstractButton {
    id: month

    required property date monthAnchor
    property var busyDays
    // The name's line, which the year places the month by before the name is laid out.
    property real titleHeight

    objectName: "miniMonth"
    padding: Theme.spacingMd
    hoverEnabled: true
    activeFocusOnTab: true
    Accessible.name: days.title

    // A pinch on the small month zooms into that month.
    CalendarPinchAnchor {
        anchors.fill: parent
        date: month.monthAnchor
    }
    MonthGridModel {
        id: days

        monthAnchor: month.monthAnchor
        busyDays: month.busyDays
    }

    background: Rectangle {
        radius: Theme.radiusLg
        color: month.hovered ? Theme.faintWash : "transparent"

        FocusRing {
            shown: month.activeFocus
        }
    }
    contentItem: Column {
        spacing: Theme.spacingSm

        Text {
            height: month.titleHeight
            text: days.shortTitle
            textFormat: Text.PlainText
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
            color: days.isCurrentMonth ? Theme.accentColor : Theme.textColor
        }
        SmallMonthWeeks {
            width: month.availableWidth
            model: days
            font.pixelSize: Theme.captionSize
            textColor: Theme.textColor
            accentColor: Theme.accentColor
            onAccentColor: Theme.onAccentColor
            dotColor: Theme.withAlpha(Theme.accentColor, Theme.markOpacity)
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    PlainToolTip {
        visible: month.hovered
        text: days.toolTipText
    }
}
