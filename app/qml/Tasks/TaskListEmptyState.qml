import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// What an empty view says instead of its rows: a faint accent symbol, the title in the secondary
// colour and a fainter hint under it.
Item {
    id: emptyState

    required property TaskListController controller

    ColumnLayout {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -24
        width: Math.min(parent.width - 48, 320)
        spacing: 10

        SymbolIcon {
            objectName: "emptyStateSymbol"
            Layout.alignment: Qt.AlignHCenter
            name: emptyState.controller.emptySymbol
            size: 42
            color: Theme.accentColor
            opacity: 0.35
        }
        Label {
            objectName: "emptyStateTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyTitle
            textFormat: Text.PlainText
            font.pixelSize: Math.round(15 * Theme.textScale)
            font.weight: Font.Medium
            color: Theme.secondaryTextColor
        }
        Label {
            objectName: "emptyStateMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyMessage
            textFormat: Text.PlainText
            font.pixelSize: Math.round(12 * Theme.textScale)
            color: Theme.tertiaryTextColor
        }
    }
}
