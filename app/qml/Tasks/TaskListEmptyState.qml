import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// What an empty view says instead of its rows: a faint accent symbol, the title in the secondary
// colour and a fainter hint under it. The keys come here when the last row goes while the list
// has them, so a reader hears that the view is empty and Tab goes on from the list's place.
Item {
    id: emptyState

    required property TaskListController controller

    objectName: "taskListEmptyState"
    Accessible.role: Accessible.StaticText
    Accessible.name: controller.emptyTitle
    Accessible.description: controller.emptyMessage
    Accessible.focusable: true

    ColumnLayout {
        id: texts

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
            // Read with the empty state's own node.
            Accessible.ignored: true
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyTitle
            font.pixelSize: Theme.headlineSize
            font.weight: Font.Medium
        }
        Label {
            objectName: "emptyStateMessage"
            Accessible.ignored: true
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: emptyState.controller.emptyMessage
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            color: Theme.tertiaryTextColor
        }
    }
    FocusRing {
        target: texts
        shown: emptyState.activeFocus
    }
}
