import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One entry of the tray panel's agenda: its colour dot, title and time; half faded once a timed
// entry of today has ended.
// A list item to a screen reader: its role comes from the delegate type itself.
ItemDelegate {
    id: row

    property string title
    property string timeText
    property color dotColor
    property bool isPast
    property bool current

    objectName: "agendaRow"
    focusPolicy: Qt.NoFocus
    leftPadding: Theme.spacingSm
    rightPadding: Theme.spacingSm
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    hoverEnabled: true
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.focusable: true
    Accessible.focused: current
    AccessibleFocus.current: current

    background: TrayHoverBackground {
        radius: Theme.radiusMd
        hovered: row.hovered
    }
    contentItem: RowLayout {
        spacing: Theme.spacingMd
        opacity: row.isPast ? 0.5 : 1

        Rectangle {
            implicitWidth: Theme.frameDot
            implicitHeight: Theme.frameDot
            radius: width / 2
            color: row.dotColor
        }
        BodyText {
            Layout.fillWidth: true
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        SecondaryText {
            Layout.leftMargin: Theme.spacingSm
            text: row.timeText
            font.weight: Font.Medium
        }
    }
    FocusRing {
        shown: row.current
    }
    PlainToolTip {
        visible: row.hovered
        text: qsTr("Open in Quorvale")
    }
}
