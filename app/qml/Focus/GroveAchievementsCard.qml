import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Every achievement of the grove as a tile, unlocked ones with their date, locked ones with the
// hint of what earns them.
GroveCard {
    id: card

    required property GroveAchievementsController awards

    padding: Theme.spacing4xl

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing2xl

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Achievements")
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
            }
            Item {
                Layout.fillWidth: true
            }
            SecondaryText {
                objectName: "achievementCount"
                text: card.awards.countText
                font.weight: Font.Medium
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: card.awards.columnCount(card.availableWidth)
            columnSpacing: Theme.spacingLg
            rowSpacing: Theme.spacingLg

            Repeater {
                model: card.awards.achievements
                GroveAchievementCell {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    name: modelData.name
                    icon: modelData.icon
                    unlocked: modelData.unlocked
                    detail: modelData.detail
                    accessibleName: modelData.accessibleName
                }
            }
        }
    }
}
