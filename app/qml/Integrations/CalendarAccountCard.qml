import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One calendar account: its switch, whether it shows real or sample data, its last sync or
// error, "Sync Now", the way to connect this computer's calendars, and its calendars.
Rectangle {
    id: card

    required property var modelData
    required property IntegrationsController controller
    signal connectRequested()

    implicitHeight: content.implicitHeight + 28
    radius: Theme.radius2xl
    color: Theme.raisedColor
    border.width: 1
    border.color: Theme.separatorColor

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.spacing2xl
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingLg

            Rectangle {
                implicitWidth: 30
                implicitHeight: 30
                radius: 7
                color: Qt.rgba(card.modelData.tint.r, card.modelData.tint.g, card.modelData.tint.b, 0.12)
                SymbolIcon { anchors.centerIn: parent; name: card.modelData.symbol; size: 18; color: card.modelData.tint }
            }
            ColumnLayout {
                spacing: Theme.spacing2xs
                TitleText {
                    text: card.modelData.displayName
                    font.pixelSize: Theme.bodySize
                }
                Label {
                    text: card.modelData.modeText
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.Medium
                    color: card.modelData.isLive ? Theme.connectedColor : Theme.secondaryTextColor
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            StyledSwitch {
                objectName: "accountSwitch"
                checked: card.modelData.isEnabled
                helpText: (card.modelData.isEnabled ? qsTr("Disable %1") : qsTr("Enable %1")).arg(card.modelData.displayName)
                onToggled: card.controller.setEnabled(card.modelData.object, checked)
            }
        }

        Rectangle {
            visible: card.modelData.isEnabled
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingMd
            Layout.bottomMargin: Theme.spacingMd
            implicitHeight: 1
            color: Theme.separatorColor
        }

        RowLayout {
            visible: card.modelData.isEnabled
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            SymbolIcon {
                visible: card.modelData.hasError
                name: "exclamationmark.triangle.fill"
                size: 11
                color: Theme.problemColor
            }
            Label {
                Layout.fillWidth: true
                text: card.modelData.statusText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.footnoteSize
                color: card.modelData.hasError ? Theme.problemColor : Theme.secondaryTextColor
            }
            CapsuleButton {
                visible: card.modelData.showsConnect
                text: qsTr("Connect System Calendar")
                prominent: true
                font.pixelSize: Theme.footnoteSize
                helpText: qsTr("Choose the calendar folders or files on this computer to import")
                onClicked: card.connectRequested()
            }
            CapsuleButton {
                enabled: !card.modelData.isSyncing
                text: qsTr("Sync Now")
                font.pixelSize: Theme.footnoteSize
                helpText: qsTr("Refresh %1 now").arg(card.modelData.displayName)
                onClicked: card.controller.syncNow(card.modelData.object)
            }
        }

        AbstractButton {
            visible: card.modelData.isEnabled && card.modelData.calendars.length > 0
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingLg
            Accessible.name: card.modelData.countText
            onClicked: card.controller.toggleExpanded(card.modelData.object)
            contentItem: RowLayout {
                spacing: Theme.spacingSm
                SymbolIcon {
                    name: "chevron.right"
                    size: 10
                    color: Theme.secondaryTextColor
                    rotation: card.modelData.expanded ? 90 : 0
                }
                SecondaryText {
                    text: card.modelData.countText
                    font.weight: Font.Medium
                }
                Item { Layout.fillWidth: true }
            }
        }

        ColumnLayout {
            visible: card.modelData.isEnabled && card.modelData.expanded
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingSm
            spacing: Theme.spacingSm
            Repeater {
                model: card.modelData.calendars
                delegate: CalendarRow {
                    Layout.fillWidth: true
                    controller: card.controller
                }
            }
        }
    }
}
