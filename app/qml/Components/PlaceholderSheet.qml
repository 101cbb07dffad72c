import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A modal sheet standing in for one still to be built; closing it by any means reports closed().
Popup {
    id: sheet

    property string symbol
    property string title
    property string description

    signal dismissed

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 420
    padding: Theme.spacing6xl
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: dismissed()

    FocusTrap.enabled: true
    AccessibleSheet.name: title

    Overlay.modal: SheetDimmer {}

    background: Rectangle {
        radius: Theme.radius2xl
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacingXl

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: sheet.symbol
            size: 32
            color: Theme.accentColor
        }
        Label {
            Layout.fillWidth: true
            text: sheet.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.title2Size
            font.weight: Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            text: sheet.description
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.secondaryTextColor
        }
        CapsuleButton {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Close")
            tint: Theme.textColor
            onClicked: sheet.close()
        }
    }
}
