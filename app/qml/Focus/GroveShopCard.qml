import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One species or scene of the shop: its picture, name and line, and its price or "Unlocked".
Rectangle {
    id: card

    // The card the shop gives for the item, a groveSpeciesCard or a groveSceneCard: name, flavor,
    // cost, owned, affordable, help, accessibleName, and for a species tier and tierName.
    required property var item
    property Item picture

    signal unlock

    implicitHeight: column.implicitHeight + Theme.spacingXl * 2
    radius: Theme.radius3xl
    color: Theme.withAlpha(Theme.raisedColor, Theme.raisedOpacity)
    border.color: Theme.borderColor
    // One entry of the shop's list to a reader, so a sheet that opens reads its title and not
    // every card as one text.
    Accessible.role: Accessible.ListItem
    Accessible.name: item.accessibleName

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        spacing: Theme.spacingMd

        RowLayout {
            Layout.fillWidth: true
            Item {
                implicitWidth: card.picture ? card.picture.width : 0
                implicitHeight: card.picture ? card.picture.height : 0
                children: card.picture ? [card.picture] : []
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                visible: card.item.tierName !== undefined
                Layout.alignment: Qt.AlignTop
                implicitWidth: tier.implicitWidth + Theme.spacing2xl
                implicitHeight: tier.implicitHeight + Theme.spacingSm
                radius: height / 2
                color: Theme.withAlpha(Theme.tierColor(card.item.tier ?? 0), Theme.washOpacity)
                Label {
                    id: tier
                    anchors.centerIn: parent
                    text: card.item.tierName ?? ""
                    Accessible.ignored: true
                    font.pixelSize: Theme.tinySize
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                    color: Theme.tierColor(card.item.tier ?? 0)
                }
            }
        }
        // The card's name reads these texts whole; the Unlock button is what remains to reach.
        Label {
            text: card.item.name
            Accessible.ignored: true
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
        }
        // Whole at any text size: the cards of a row grow to the longest, the prices line up below.
        SecondaryText {
            objectName: "shopCardFlavor"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 2 * fontMetrics.height
            verticalAlignment: Text.AlignTop
            text: card.item.flavor
            wrapMode: Text.WordWrap
            FontMetrics {
                id: fontMetrics
                font.pixelSize: Theme.footnoteSize
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 28

            Row {
                visible: card.item.owned
                spacing: Theme.spacingXs
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    size: Theme.subheadlineSize
                    color: Theme.successColor
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Unlocked")
                    Accessible.ignored: true
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                    color: Theme.successColor
                }
            }
            GroveCostLabel {
                visible: !card.item.owned
                Accessible.ignored: true
                cost: card.item.cost
                affordable: card.item.affordable
                spokenCost: card.item.spokenCost
            }
            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                visible: !card.item.owned
                text: qsTr("Unlock")
                prominent: true
                enabled: card.item.affordable
                helpText: card.item.help
                onClicked: card.unlock()
            }
        }
    }
}
