import QtQuick
import QtQuick.Layouts
import Quorvale

// A framed input row with a leading symbol; the frame and symbol take the accent while the field
// inside has the keys. The field goes in as the row's content.
Rectangle {
    id: frame

    property string icon
    property bool focused: false
    default property alias content: row.data

    implicitWidth: 260
    implicitHeight: row.implicitHeight + Theme.spacing4xl
    radius: Theme.radiusLg
    color: Theme.windowColor
    border.width: focused ? 1.5 : 1
    border.color: focused ? Theme.withAlpha(Theme.accentColor, Theme.focusedEdgeOpacity) : Theme.borderColor

    Behavior on border.color {
        enabled: Theme.animationsEnabled

        ColorAnimation {
            duration: Theme.standardDuration
            easing.type: Easing.InOutQuad
        }
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingXl
        anchors.rightMargin: Theme.spacingXl
        anchors.topMargin: Theme.spacingMd
        anchors.bottomMargin: Theme.spacingMd
        spacing: Theme.spacingMd

        SymbolIcon {
            Layout.preferredWidth: 18
            name: frame.icon
            size: Theme.bodySize
            color: frame.focused ? Theme.accentColor : Theme.secondaryTextColor
        }
    }
}
