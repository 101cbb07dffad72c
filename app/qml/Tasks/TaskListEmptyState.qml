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
        spacing: Theme.spacingLg

        SymbolIcon {
            objectName: "emptyStateSymbol"
            Layout.alignment: Qt.AlignHCenter
            name: emptyState.controller.emptySymbol
            size: Theme.symbol4xl
            color: Theme.accentColor
            opacity: 0.35
        }
        SecondaryText {
            objectName: "emptyStateTitle"
            Accessible.name: text
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyTitle
            font.pixelSize: Theme.headlineSize
            font.weight: Font.Medium
        }
        Label {
            objectName: "emptyStateMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyMessage
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            color: Theme.tertiaryTextColor
        }
    }
}
