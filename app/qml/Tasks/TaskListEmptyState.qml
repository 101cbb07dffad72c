import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// What an empty view says instead of its rows.
Item {
    id: emptyState

    required property TaskListController controller

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 320)
        spacing: 8

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: emptyState.controller.emptySymbol
            size: 34
            color: Theme.secondaryTextColor
            opacity: 0.6
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: emptyState.controller.emptyTitle
            textFormat: Text.PlainText
            font.pixelSize: Math.round(15 * Theme.textScale)
            font.weight: Font.DemiBold
            color: Theme.textColor
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyMessage
            textFormat: Text.PlainText
            font.pixelSize: Math.round(12 * Theme.textScale)
            color: Theme.secondaryTextColor
        }
    }
}
