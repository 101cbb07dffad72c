import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Stands in for a view that is still to be built, saying what it will hold.
Rectangle {
    id: placeholder

    property string symbol
    property string title
    property string description

    color: Theme.windowColor
    clip: true

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: Theme.spacingMd

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: placeholder.symbol
            size: Theme.symbol4xl
            color: Theme.secondaryTextColor
        }
        TitleText {
            Layout.fillWidth: true
            text: placeholder.title
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.titleSize
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: placeholder.description
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryTextColor
            wrapMode: Text.Wrap
        }
    }
}
