import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The red banner of a failed request, its message as plain text.
Rectangle {
    id: banner

    property string message

    implicitHeight: row.implicitHeight + Theme.spacingLg * 2
    radius: Theme.radiusLg
    color: Theme.withAlpha(Theme.destructiveColor, Theme.washOpacity)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spacingLg
        spacing: Theme.spacingMd

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            name: "exclamationmark.triangle.fill"
            size: Theme.subheadlineSize
            color: Theme.destructiveColor
        }
        BodyText {
            Layout.fillWidth: true
            text: banner.message
            wrapMode: Text.Wrap
            font.pixelSize: Theme.subheadlineSize
        }
    }
}
