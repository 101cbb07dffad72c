import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A small capsule with an optional symbol and a caption, tinted.
Rectangle {
    id: badge

    property string symbol
    property string text
    property color tint

    implicitWidth: row.implicitWidth + Theme.spacing2xl
    implicitHeight: row.implicitHeight + Theme.spacingSm
    radius: height / 2
    color: Theme.withAlpha(tint, Theme.pillOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacingXs

        SymbolIcon {
            visible: badge.symbol !== ""
            name: badge.symbol
            size: Theme.captionSize
            color: badge.tint
        }
        Label {
            text: badge.text
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.DemiBold
            color: badge.tint
        }
    }
}
