import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One calendar account: its switch, whether it shows real or sample data, its last sync or
// error, "Sync Now", the way to connect this computer's calendars, and its calendars.
Rectangle {
    id: card

    required property var model
    required property IntegrationsController controller
    signal connectRequested()

    implicitHeight: content.implicitHeight + Theme.spacing2xl * 2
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
                implicitWidth: Theme.frameTile
                implicitHeight: Theme.frameTile
                radius: Theme.radiusMd
                color: Theme.withAlpha(card.model.tint, Theme.washOpacity)
                SymbolIcon { anchors.centerIn: parent; name: card.model.symbol; size: Theme.symbolXl; color: card.model.tint }
            }
            ColumnLayout {
                spacing: Theme.spacing2xs
                TitleText {
                    text: card.model.displayName
                    font.pixelSize: Theme.bodySize
                }
                Label {
                    text: card.model.modeText
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.Medium
                    color: card.model.isLive ? Theme.connectedColor : Theme.secondaryTextColor
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            StyledSwitch {
                objectName: "accountSwitch"
                checked: card.model.isEnabled
                helpText: card.model.switchHelp
                onToggled: card.controller.setEnabled(card.model.object, checked)
            }
        }

        Rectangle {
            visible: card.model.isEnabled
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingMd
            Layout.bottomMargin: Theme.spacingMd
            implicitHeight: 1
            color: Theme.separatorColor
        }

        RowLayout {
            visible: card.model.isEnabled
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            SymbolIcon {
                visible: card.model.hasError
                name: "exclamationmark.triangle.fill"
                size: Theme.footnoteSize
                color: Theme.problemColor
            }
            // Read with "Sync Now", which it explains, rather than as loose text read again each
            // time the keys come back to the window it is in.
            Label {
                objectName: "accountStatus"
                Layout.fillWidth: true
                Accessible.ignored: true
                text: card.model.statusText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.footnoteSize
                color: card.model.hasError ? Theme.problemColor : Theme.secondaryTextColor
            }
            CapsuleButton {
                visible: card.model.showsConnect
                text: qsTr("Connect System Calendar")
                prominent: true
                font.pixelSize: Theme.footnoteSize
                helpText: qsTr("Choose the calendar folders or files on this computer to import")
                onClicked: card.connectRequested()
            }
            CapsuleButton {
                enabled: !card.model.isSyncing
                text: qsTr("Sync Now")
                font.pixelSize: Theme.footnoteSize
                helpText: qsTr("Refresh %1 now").arg(card.model.displayName)
                Accessible.description: helpText + ". " + card.model.statusText
                onClicked: card.controller.syncNow(card.model.object)
            }
        }

        AbstractButton {
            visible: card.model.isEnabled && card.model.calendars.length > 0
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingLg
            Accessible.name: card.model.countText
            onClicked: card.controller.toggleExpanded(card.model.object)
            contentItem: RowLayout {
                spacing: Theme.spacingSm
                SymbolIcon {
                    name: "chevron.right"
                    size: Theme.captionSize
                    color: Theme.secondaryTextColor
                    rotation: card.model.expanded ? 90 : 0
                }
                SecondaryText {
                    text: card.model.countText
                    font.weight: Font.Medium
                }
                Item { Layout.fillWidth: true }
            }
        }

        ColumnLayout {
            visible: card.model.isEnabled && card.model.expanded
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingSm
            spacing: Theme.spacingSm
            Repeater {
                model: card.model.calendars
                delegate: CalendarRow {
                    Layout.fillWidth: true
                    controller: card.controller
                }
            }
        }
    }
}
